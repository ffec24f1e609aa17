// Digits only, with the white space a person or another system puts around
// them (a CRLF line end, a leading blank): a half-written or edited file that
// holds anything else is refused whole rather than read as a smaller number.
#include "home/BestScore.h"

#include <charconv>

namespace kestrava {

std::optional<unsigned> parseBestScore(std::string_view bytes) {
    constexpr std::string_view kBlank = " \t\r\n\v\f";
    const std::size_t first = bytes.find_first_not_of(kBlank);
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    bytes = bytes.substr(first, bytes.find_last_not_of(kBlank) - first + 1);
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
