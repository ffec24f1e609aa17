// The local date and time as "2024-05-17_14-03-22": what the game puts in the
// names of files it makes (screenshots, files set aside). It sorts by time
// and holds nothing a shell or another file system would trip over. It does
// not make the name unique; callers that need that add to it.
#pragma once

#include <ctime>
#include <string>

namespace kestrava {

std::string localTimeStamp(std::time_t when);

} // namespace kestrava
