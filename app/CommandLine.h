// The game's command line: parsed into what the player asked for, with no
// side effects, so every option and every mistake is testable. It does not
// look at the environment, the files or the display.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kestrava {

struct CommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, UsageError };
    Action action = Action::Run;
    // For UsageError: what was wrong, naming the option.
    std::string error;

    std::optional<std::string> dataDirectory;
    // Unset: whatever the settings say.
    std::optional<bool> fullscreen;
    std::optional<int> width;
    std::optional<int> height;
    // The world's random seed; unset: one from the clock.
    std::optional<unsigned> seed;
    // Where this game's recording goes, in place of the kept last five.
    std::optional<std::string> recordFile;
    // A recording to play instead of a game; with `check`, without a window.
    std::optional<std::string> replayFile;
    bool check = false;
};

// `args` without the program name. Options may be given as "--data DIR" or
// "--data=DIR"; the last of --fullscreen and --windowed wins.
CommandLine parseCommandLine(const std::vector<std::string>& args);

// The usage text for --help and for mistakes, ending in a newline.
std::string usageText();

} // namespace kestrava
