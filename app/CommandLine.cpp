// Command-line parsing: a walk over the arguments, stopping at the first
// mistake; --help and --version win over everything after them.
#include "app/CommandLine.h"

#include "home/Settings.h"

#include <charconv>

namespace kestrava {

namespace {

// A decimal side length with nothing else in it, within the window limits.
bool parseSide(const std::string& text, int& side) {
    // The result of from_chars decides everything here: it skips no leading spaces and stops at
    // the first character that is not a digit, so "720p" leaves ptr short of end and fails. It
    // does accept a minus sign, and the range check turns those numbers away. A number outside the
    // window limits has already been written to side when this returns false, so callers may use
    // side only after true.
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, side);
    return !text.empty() && text[0] != '+' && ec == std::errc() && ptr == end &&
           side >= kSmallestWindowSide && side <= kLargestWindowSide;
}

// A whole decimal number that fits 32 bits, nothing else.
bool parseSeed(const std::string& text, unsigned& seed) {
    const char* end = text.data() + text.size();
    // For an unsigned target from_chars takes no sign at all, so "-1" fails instead of wrapping
    // round to a huge seed. "4294967296" comes back as out of range in ec, and seed keeps its old
    // value.
    const auto [ptr, ec] = std::from_chars(text.data(), end, seed);
    return !text.empty() && ec == std::errc() && ptr == end;
}

bool parseSize(const std::string& text, int& width, int& height) {
    // The split is at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" leaves
    // "720x2" for the height, which parseSide refuses. Width may already be set when the height
    // fails.
    const std::size_t x = text.find('x');
    return x != std::string::npos && parseSide(text.substr(0, x), width) &&
           parseSide(text.substr(x + 1), height);
}

// A line that only asks for `action`: nothing else it held applies.
CommandLine only(CommandLine::Action action, std::string error = "") {
    // Starting from a fresh CommandLine drops the options read so far: "--seed 5 --help" comes
    // back with no seed.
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
    // Each turn settles one option in a fixed order: split off an attached value, check that a
    // value is there exactly when one is wanted, then match the name. A separate value moves i on
    // as well.
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Only the first = splits, so "--data=a=b" means the folder "a=b". "--data=" gives an
        // empty value that still counts as given, so the next argument is not taken in its place.
        // The value is copied out before resize cuts it off the name.
        if (const std::size_t eq = name.find('=');
            name.starts_with("--") && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        // Every option whose branch below reads *value must be listed here; this list is what
        // guarantees that value is set by then.
        const bool takesValue = name == "--data" || name == "--size" || name == "--seed" ||
                                name == "--record" || name == "--replay";
        if (value && !takesValue) {
            return usageError(name + " takes no value");
        }
        if (takesValue && !value) {
            if (i + 1 >= args.size()) {
                return usageError(name + " needs a value");
            }
            // The next argument is taken whatever it looks like, so a value may itself begin with
            // a dash.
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
            // Parsed into locals first, so the line receives both sides or neither.
            int width = 0;
            int height = 0;
            if (!parseSize(*value, width, height)) {
                return usageError("--size wants WIDTHxHEIGHT, each from " +
                                  std::to_string(kSmallestWindowSide) + " to " +
                                  std::to_string(kLargestWindowSide) + ", not '" + *value + "'");
            }
            line.width = width;
            line.height = height;
        } else if (name == "--seed") {
            unsigned seed = 0;
            if (!parseSeed(*value, seed)) {
                return usageError("--seed wants a whole number from 0 to 4294967295, not '" +
                                  *value + "'");
            }
            // An optional keeps seed 0 apart from no seed given.
            line.seed = seed;
        } else if (name == "--record" || name == "--replay") {
            if (value->empty()) {
                return usageError(name + " needs a file");
            }
            (name == "--record" ? line.recordFile : line.replayFile) = *value;
        } else if (name == "--check") {
            line.check = true;
        } else {
            // Here i still points at the option itself, because only options that take a value
            // move it on.
            return usageError("unknown option '" + args[i] + "'");
        }
    }
    // Rules between options wait until the loop has ended, so their order does not matter:
    // "--check --replay FILE" is as good as the reverse.
    if (line.check && !line.replayFile) {
        return usageError("--check needs --replay FILE");
    }
    // This asks whether a seed was given, not what it is, so "--seed 0" is refused beside --replay
    // too.
    if (line.replayFile && (line.recordFile || line.seed)) {
        return usageError("--replay plays a recorded game: it takes no --record or --seed");
    }
    return line;
}

std::string usageText() {
    // This text is written by hand and not built from the parser: a new option needs a line here,
    // a branch in parseCommandLine and, if it takes a value, a place in takesValue.
    return "usage: kestrava [OPTION]...\n"
           "A 3D space shooter: turn your ship, fire along its nose, survive.\n"
           "\n"
           "  --data DIR      read the game's data from DIR (default: KESTRAVA_DATA_DIR,\n"
           "                  then data/ beside the program, then\n"
           "                  ../share/kestrava/data/ from it)\n"
           "  --fullscreen    start in fullscreen\n"
           "  --windowed      start in a window\n"
           "  --size WxH      window size in screen coordinates, e.g. 1280x720\n"
           "  --seed N        start the world from random seed N (0 to 4294967295):\n"
           "                  the same seed and the same input give the same game\n"
           "  --record FILE   record this game into FILE (by default the last five\n"
           "                  games are kept in $XDG_DATA_HOME/kestrava/replays/)\n"
           "  --replay FILE   play a recorded game back in the window; P pauses it,\n"
           "                  Escape quits, the mouse turns and zooms the view\n"
           "  --check         with --replay: no window, as fast as possible; prints\n"
           "                  the score and whether every checksum matched\n"
           "  -h, --help      show this help and exit\n"
           "  --version       show the version and exit\n"
           "\n"
           "--fullscreen, --windowed and --size override the saved settings.\n"
           "A replay exits with 0 when it ends as recorded, 1 when the game went\n"
           "another way, 2 when the file cannot be played.\n";
}

} // namespace kestrava
