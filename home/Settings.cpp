// settings.ini: "[section]" lines, "key = value" lines, '#' or ';' comments.
// Every value is checked on its own, so one mistyped line costs only itself.
// Numbers go through from_chars: a desktop's locale must not turn "0.5" into
// a syntax error.
#include "home/Settings.h"

#include <charconv>
#include <cmath>

namespace kestrava {

namespace {

// Returns a view into the caller's bytes, so the result lives only as long as they do. Dropping
// '\r' as well lets files with CRLF line ends parse the same way.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// Control bytes other than tabs and line ends never appear in a file a person
// wrote or the game formatted.
bool looksLikeText(std::string_view bytes) {
    for (const char c : bytes) {
        // Plain char may be signed: without the cast a UTF-8 byte such as 0xC3 would be negative,
        // compare below 0x20 and get the whole file refused.
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\t' && c != '\n' && c != '\r') || u == 0x7F) {
            return false;
        }
    }
    return true;
}

std::optional<float> number(std::string_view text) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The number must fill the whole text, so "0.5x" and an empty value are refused. from_chars
    // also accepts "inf" and "nan", which the isfinite test turns away.
    if (error != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // "1280.5" is refused because reading stops at the dot; a number too big for int comes back as
    // an error.
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// The match is case-sensitive: "True" gives nothing.
std::optional<bool> flag(std::string_view text) {
    if (text == "true" || text == "1" || text == "yes" || text == "on") {
        return true;
    }
    if (text == "false" || text == "0" || text == "no" || text == "off") {
        return false;
    }
    return std::nullopt;
}

// Stores the value and returns "", or returns why it was refused.
std::string setValue(Settings& s, std::string_view key, std::string_view value) {
    // The table index is also the index into s.options, so both must keep the same order.
    for (std::size_t i = 0; i < kOptionTable.size(); ++i) {
        if (key == std::string("options.") + kOptionTable[i].key) {
            const std::optional<float> v = number(value);
            if (!v || *v < 0.0f) {
                return "not a number from 0";
            }
            s.options[i] = *v;
            return "";
        }
    }
    if (key == "window.width" || key == "window.height") {
        const std::optional<int> v = wholeNumber(value);
        if (!v || *v < kSmallestWindowSide || *v > kLargestWindowSide) {
            return "not a whole number from " + std::to_string(kSmallestWindowSide) + " to " +
                   std::to_string(kLargestWindowSide);
        }
        (key == "window.width" ? s.windowWidth : s.windowHeight) = *v;
        return "";
    }
    // A null pointer means the key is none of the flags, and the checks below go on.
    bool* const flagSetting = key == "window.fullscreen"   ? &s.fullscreen
                              : key == "sound.muted"       ? &s.muted
                              : key == "sound.music_muted" ? &s.musicMuted
                                                           : nullptr;
    if (flagSetting != nullptr) {
        const std::optional<bool> v = flag(value);
        if (!v) {
            return "not true or false";
        }
        *flagSetting = *v;
        return "";
    }
    if (key == "sound.volume" || key == "sound.music_volume") {
        const std::optional<float> v = number(value);
        // The range is checked before rounding, so 1.04 is refused, not rounded to 1.0. An
        // accepted 0.25 becomes 2.5, rounds to 3 and is stored as 0.3.
        if (!v || *v < 0.0f || *v > 1.0f) {
            return "not a number from 0.0 to 1.0";
        }
        (key == "sound.volume" ? s.volume : s.musicVolume) = std::round(*v * 10.0f) / 10.0f;
        return "";
    }
    return "not a setting of this game";
}

} // namespace

ParsedSettings parseSettings(std::string_view bytes) {
    ParsedSettings parsed;
    if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        parsed.unusable = "it is empty";
        return parsed;
    }
    if (!looksLikeText(bytes)) {
        parsed.unusable = "it is not a text file";
        return parsed;
    }
    std::string section;
    int lineNumber = 0;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view line = trimmed(bytes.substr(0, end));
        // The last line may lack a '\n'. npos + 1 wraps to 0, so without this case substr would
        // return the same bytes again and the loop would never end.
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        // Counted before blank and comment lines are skipped, so warnings match an editor's
        // numbering.
        ++lineNumber;
        if (line.empty() || line.front() == '#' || line.front() == ';') {
            continue;
        }
        // A lone "[" fails the second test, so the line has at least two characters here and
        // size() - 2 cannot wrap.
        if (line.front() == '[' && line.back() == ']') {
            section = trimmed(line.substr(1, line.size() - 2));
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            parsed.warnings.push_back(
                {"line " + std::to_string(lineNumber), "not a \"key = value\" line"});
            continue;
        }
        // "width = 800" under [window] becomes "window.width". Before any header the key is
        // ".width", which matches no setting and earns a warning.
        const std::string key = section + "." + std::string(trimmed(line.substr(0, equals)));
        // Only the first '=' splits the line. A repeated key overwrites the earlier value, but a
        // refused one leaves it in place.
        const std::string reason = setValue(parsed.settings, key, trimmed(line.substr(equals + 1)));
        if (!reason.empty()) {
            parsed.warnings.push_back({key, reason});
        }
    }
    return parsed;
}

// Builds the text from the values alone, so a player's own comments and unknown keys are not
// carried over.
std::string formatSettings(const Settings& s) {
    std::string text =
        "# Kestrava's settings. The game rewrites this file when a setting changes;\n"
        "# a value it cannot use is ignored with a warning.\n\n[options]\n";
    for (std::size_t i = 0; i < kOptionTable.size(); ++i) {
        // Leaving an unset option out keeps it unset when the text is read back.
        if (!s.options[i]) {
            continue;
        }
        // The shortest text that reads back as the same float.
        char value[32];
        // to_chars writes no terminating zero; result.ptr marks the end.
        const auto result = std::to_chars(value, value + sizeof value, *s.options[i]);
        text += std::string(kOptionTable[i].key) + " = " + std::string(value, result.ptr) + "\n";
    }
    // The 16 bytes suit volumes from 0.0 to 1.0, not every float.
    const auto tenths = [](float v) {
        char text[16];
        return std::string(
            text, std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 1).ptr);
    };
    // Section and key names here must match the ones setValue compares against, or the next load
    // would refuse them.
    text += "\n[window]\nwidth = " + std::to_string(s.windowWidth) +
            "\nheight = " + std::to_string(s.windowHeight) +
            "\nfullscreen = " + (s.fullscreen ? "true" : "false") +
            "\n\n[sound]\nvolume = " + tenths(s.volume) +
            "\nmuted = " + (s.muted ? "true" : "false") +
            "\nmusic_volume = " + tenths(s.musicVolume) +
            "\nmusic_muted = " + (s.musicMuted ? "true" : "false") + "\n";
    return text;
}

} // namespace kestrava
