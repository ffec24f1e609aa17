// Digits only, with one optional line end: a half-written or edited file that
// holds anything else is refused whole rather than read as a smaller number.
#include "app/BestScore.h"

#include <charconv>

namespace kestrava {

std::optional<unsigned> parseBestScore(std::string_view bytes) {
    if (!bytes.empty() && bytes.back() == '\n') {
        bytes.remove_suffix(1);
    }
    if (bytes.empty() || bytes.front() < '0' || bytes.front() > '9') {
        return std::nullopt;
    }
    unsigned value = 0;
    const char* end = bytes.data() + bytes.size();
    const auto [stop, error] = std::from_chars(bytes.data(), end, value);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::string formatBestScore(unsigned best) {
    return std::to_string(best) + "\n";
}

} // namespace kestrava
