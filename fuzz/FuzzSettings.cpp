// libFuzzer target for settings.ini: any bytes give settings within their
// ranges, and those settings written out read back the same, warning-free.
#include "home/Settings.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Parses the input once, checks the result from the outside in, then feeds its formatted text back
// through the same parser; a broken rule aborts, which libFuzzer reports as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrava;
    const ParsedSettings parsed =
        parseSettings(std::string_view(reinterpret_cast<const char*>(data), size));
    const Settings& s = parsed.settings;
    // A refused text must leave nothing half applied: plain defaults and no warnings beside the
    // reason.
    if (!parsed.unusable.empty() && (!parsed.warnings.empty() || !(s == Settings{}))) {
        std::abort();
    }
    // Volume must also sit on a tenth: 0.25 rounds to 0.3 and fails, 0.3 comes back unchanged.
    const bool inRange =
        s.windowWidth >= kSmallestWindowSide && s.windowWidth <= kLargestWindowSide &&
        s.windowHeight >= kSmallestWindowSide && s.windowHeight <= kLargestWindowSide &&
        s.volume >= 0.0f && s.volume <= 1.0f && std::round(s.volume * 10.0f) / 10.0f == s.volume;
    if (!inRange) {
        std::abort();
    }
    // An unset option passes; NaN is caught here, before the equality below.
    for (const auto& option : s.options) {
        if (option && !(std::isfinite(*option) && *option >= 0.0f)) {
            std::abort();
        }
    }
    const ParsedSettings again = parseSettings(formatSettings(s));
    if (!again.unusable.empty() || !again.warnings.empty() || !(again.settings == s)) {
        std::abort();
    }
    return 0;
}
