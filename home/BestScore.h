// The best score's file as text: the number in decimal and a line end. Pure,
// so a test can table what counts as damaged.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrava {

// Nothing for anything but one whole number (a damaged file has no score).
std::optional<unsigned> parseBestScore(std::string_view bytes);
std::string formatBestScore(unsigned best);

} // namespace kestrava
