// Command-line parsing: a walk over the arguments, stopping at the first
// mistake; --help and --version win over everything after them.
#include "app/CommandLine.h"

#include "app/Settings.h"

#include <charconv>

namespace kestrava {

namespace {

// A decimal side length with nothing else in it, within the window limits.
bool parseSide(const std::string& text, int& side) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, side);
    return !text.empty() && text[0] != '+' && ec == std::errc() && ptr == end &&
           side >= kSmallestWindowSide && side <= kLargestWindowSide;
}

bool parseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    return x != std::string::npos && parseSide(text.substr(0, x), width) &&
           parseSide(text.substr(x + 1), height);
}

// A line that only asks for `action`: nothing else it held applies.
CommandLine only(CommandLine::Action action, std::string error = "") {
    CommandLine line;
    line.action = action;
    line.error = std::move(error);
    return line;
}

CommandLine usageError(std::string message) {
    return only(CommandLine::Action::UsageError, std::move(message));
}

} // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        if (const std::size_t eq = name.find('=');
            name.starts_with("--") && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        const bool takesValue = name == "--data" || name == "--size";
        if (value && !takesValue) {
            return usageError(name + " takes no value");
        }
        if (takesValue && !value) {
            if (i + 1 >= args.size()) {
                return usageError(name + " needs a value");
            }
            value = args[++i];
        }
        if (name == "--help" || name == "-h") {
            return only(CommandLine::Action::ShowHelp);
        }
        if (name == "--version") {
            return only(CommandLine::Action::ShowVersion);
        }
        if (name == "--fullscreen" || name == "--windowed") {
            line.fullscreen = name == "--fullscreen";
        } else if (name == "--data") {
            if (value->empty()) {
                return usageError("--data needs a folder");
            }
            line.dataDirectory = *value;
        } else if (name == "--size") {
            int width = 0;
            int height = 0;
            if (!parseSize(*value, width, height)) {
                return usageError("--size wants WIDTHxHEIGHT, each from " +
                                  std::to_string(kSmallestWindowSide) + " to " +
                                  std::to_string(kLargestWindowSide) + ", not '" + *value + "'");
            }
            line.width = width;
            line.height = height;
        } else {
            return usageError("unknown option '" + args[i] + "'");
        }
    }
    return line;
}

std::string usageText() {
    return "usage: kestrava [OPTION]...\n"
           "A 3D space shooter: turn your ship, fire along its nose, survive.\n"
           "\n"
           "  --data DIR      read the game's data from DIR (default: KESTRAVA_DATA_DIR,\n"
           "                  then data/ beside the program, then\n"
           "                  ../share/kestrava/data/ from it)\n"
           "  --fullscreen    start in fullscreen\n"
           "  --windowed      start in a window\n"
           "  --size WxH      window size in screen coordinates, e.g. 1280x720\n"
           "  -h, --help      show this help and exit\n"
           "  --version       show the version and exit\n"
           "\n"
           "--fullscreen, --windowed and --size override the saved settings.\n";
}

} // namespace kestrava
