// The command line as the player types it: every option in both spellings,
// the overrides, and each kind of mistake, which must name what was wrong.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace kestrava {
namespace {

using Action = CommandLine::Action;

// An empty optional in a row means the line must leave that setting unset, not filled with a
// default, so the caller can tell "not given" from a choice. Of --fullscreen and --windowed the
// later one wins, in either order.
TEST(CommandLine, AcceptedLines) {
    struct Case {
        std::vector<std::string> args;
        Action action;
        std::optional<std::string> data;
        std::optional<bool> fullscreen;
        std::optional<int> width, height;
    };
    // The row 200x16384 sits on two limits at once, the smallest width and the largest height; the
    // mistakes below try 199 and 16385, one step beyond each.
    const Case cases[] = {
        {{}, Action::Run, {}, {}, {}, {}},
        {{"--help"}, Action::ShowHelp, {}, {}, {}, {}},
        {{"-h"}, Action::ShowHelp, {}, {}, {}, {}},
        {{"--version"}, Action::ShowVersion, {}, {}, {}, {}},
        // Help wins even after other options and before a mistake.
        {{"--fullscreen", "--help", "--bogus"}, Action::ShowHelp, {}, {}, {}, {}},
        {{"--data", "/opt/k data"}, Action::Run, "/opt/k data", {}, {}, {}},
        {{"--data=rel/dir"}, Action::Run, "rel/dir", {}, {}, {}},
        {{"--fullscreen"}, Action::Run, {}, true, {}, {}},
        {{"--windowed"}, Action::Run, {}, false, {}, {}},
        {{"--fullscreen", "--windowed"}, Action::Run, {}, false, {}, {}},
        {{"--windowed", "--fullscreen"}, Action::Run, {}, true, {}, {}},
        {{"--size", "800x600"}, Action::Run, {}, {}, 800, 600},
        {{"--size=200x16384"}, Action::Run, {}, {}, 200, 16384},
        {{"--data", "d", "--size", "640x480", "--fullscreen"}, Action::Run, "d", true, 640, 480},
    };
    for (const Case& c : cases) {
        // All rows share one test, so each message carries its arguments to show which row failed.
        // The checks are EXPECT, not ASSERT, so one bad row does not hide the rows after it.
        const std::string where = ::testing::PrintToString(c.args);
        const CommandLine line = parseCommandLine(c.args);
        EXPECT_EQ(line.action, c.action) << where;
        EXPECT_EQ(line.error, "") << where;
        EXPECT_EQ(line.dataDirectory, c.data) << where;
        EXPECT_EQ(line.fullscreen, c.fullscreen) << where;
        EXPECT_EQ(line.width, c.width) << where;
        EXPECT_EQ(line.height, c.height) << where;
    }
}

// Each line must end in UsageError with a message that contains `named`. A bad value is expected
// inside single quotes, so the message has to repeat it whole: '800' would not be found in a
// message that quotes '800x'. Where the option itself is at fault, or its value is missing, the
// option's name is enough, except that an empty seed is quoted as ''.
TEST(CommandLine, MistakesNameWhatWasWrong) {
    struct Case {
        std::vector<std::string> args;
        std::string named;
    };
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"-x"}, "-x"},
        {{"level1"}, "level1"},
        {{"--Help"}, "--Help"},
        {{"--data"}, "--data"},
        {{"--data="}, "--data"},
        {{"--size"}, "--size"},
        {{"--fullscreen=yes"}, "--fullscreen"},
        {{"--version=2"}, "--version"},
        {{"--size", "800"}, "'800'"},
        {{"--size", "800x"}, "'800x'"},
        {{"--size", "x600"}, "'x600'"},
        {{"--size", "800X600"}, "'800X600'"},
        {{"--size", "800x600x2"}, "'800x600x2'"},
        {{"--size", "-800x600"}, "'-800x600'"},
        {{"--size", "+800x600"}, "'+800x600'"},
        {{"--size", " 800x600"}, "' 800x600'"},
        {{"--size", "0x0"}, "'0x0'"},
        {{"--size", "199x600"}, "'199x600'"},
        {{"--size", "800x16385"}, "'800x16385'"},
        {{"--size", "99999999999x600"}, "'99999999999x600'"},
        {{"--size=80.5x600"}, "'80.5x600'"},
        {{"--seed"}, "--seed"},
        {{"--seed", "-1"}, "'-1'"},
        {{"--seed", "+1"}, "'+1'"},
        {{"--seed", "4294967296"}, "'4294967296'"},
        {{"--seed", "12ab"}, "'12ab'"},
        {{"--seed="}, "''"},
        // A mistake stays one when a good value follows.
        {{"--size", "1x1", "--size", "1024x768"}, "'1x1'"},
    };
    for (const Case& c : cases) {
        const std::string where = ::testing::PrintToString(c.args);
        const CommandLine line = parseCommandLine(c.args);
        EXPECT_EQ(line.action, Action::UsageError) << where;
        // Searches for the piece instead of comparing the whole message, which leaves the wording
        // free to change.
        EXPECT_NE(line.error.find(c.named), std::string::npos) << where << ": " << line.error;
    }
}

// The range is 0 to 4294967295, both ends included; 4294967296 is among the mistakes above. A
// repeated --seed takes the last value, so 7 then 8 gives 8.
TEST(CommandLine, SeedsTakeEveryThirtyTwoBitNumber) {
    const std::pair<std::vector<std::string>, std::optional<unsigned>> cases[] = {
        {{}, std::nullopt},
        {{"--seed", "0"}, 0u},
        {{"--seed=4294967295"}, 4294967295u},
        {{"--seed", "7", "--seed", "8"}, 8u},
    };
    for (const auto& [args, seed] : cases) {
        const CommandLine line = parseCommandLine(args);
        EXPECT_EQ(line.action, Action::Run) << ::testing::PrintToString(args);
        // Compares optionals, so a line without a seed must give nullopt and would fail with 0,
        // which is a seed a player can ask for.
        EXPECT_EQ(line.seed, seed) << ::testing::PrintToString(args);
    }
}

TEST(CommandLine, UsageNamesEveryOption) {
    const std::string usage = usageText();
    // Options that take a value are looked up together with their placeholder, so a usage text
    // that lists --size without WxH fails too.
    for (const char* option : {"--data DIR", "--fullscreen", "--windowed", "--size WxH", "--seed N",
                               "--help", "--version"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    // The last line must be closed, so that whatever is printed next starts on a line of its own.
    EXPECT_EQ(usage.back(), '\n');
}

} // namespace
} // namespace kestrava
