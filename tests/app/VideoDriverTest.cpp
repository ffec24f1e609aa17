// The video driver choice: every combination of the player's variable, the
// displays present and the Wayland trial's outcome, and the trial itself
// against a Wayland display that is not there.
#include "app/VideoDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

namespace kestrava {
namespace {

using Outcome = WaylandProbe::Outcome;

TEST(VideoDriverTest, EnvironmentCountsOnlyVariablesWithAValue) {
    const std::map<std::string, const char*> values = {
        {"SDL_VIDEODRIVER", ""}, {"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}};
    const VideoEnvironment environment = videoEnvironment([&](const char* name) -> const char* {
        const auto found = values.find(name);
        return found == values.end() ? nullptr : found->second;
    });
    EXPECT_FALSE(environment.playerChoseDriver);
    EXPECT_TRUE(environment.waylandDisplay);
    EXPECT_TRUE(environment.x11Display);
    EXPECT_FALSE(videoEnvironment([](const char*) { return nullptr; }).waylandDisplay);
}

TEST(VideoDriverTest, ChoiceTable) {
    struct Row {
        bool player, wayland, x11;
        Outcome outcome;
        const char* driver;
        bool notice;
        bool cannotRun;
    };
    const Row rows[] = {
        // The player's variable wins, with no trial and no word.
        {true, true, true, Outcome::NotRun, "", false, false},
        // No Wayland: SDL's own order, which finds X11 or says there is none.
        {false, false, true, Outcome::NotRun, "", false, false},
        {false, false, false, Outcome::NotRun, "", false, false},
        // Wayland works: native, whether or not XWayland is there.
        {false, true, true, Outcome::Opened, "wayland", false, false},
        {false, true, false, Outcome::Opened, "wayland", false, false},
        // Wayland fails in any way and X is there: X11, with one line.
        {false, true, true, Outcome::Crashed, "x11", true, false},
        {false, true, true, Outcome::Hung, "x11", true, false},
        {false, true, true, Outcome::Failed, "x11", true, false},
        {false, true, true, Outcome::NotRun, "x11", true, false},
        // No X to fall back on: an error SDL reports itself goes through SDL,
        // a crash or a hang is refused before it can happen to the player.
        {false, true, false, Outcome::Failed, "wayland", false, false},
        {false, true, false, Outcome::NotRun, "wayland", false, false},
        {false, true, false, Outcome::Crashed, "", true, true},
        {false, true, false, Outcome::Hung, "", true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.player << row.wayland << row.x11 << " outcome "
                                        << static_cast<int>(row.outcome));
        const VideoEnvironment environment{row.player, row.wayland, row.x11};
        EXPECT_EQ(shouldProbeWayland(environment), !row.player && row.wayland);
        const VideoDriverChoice choice =
            chooseVideoDriver(environment, {.outcome = row.outcome, .signal = 11});
        EXPECT_EQ(choice.driver, row.driver);
        EXPECT_EQ(choice.cannotRun, row.cannotRun);
        EXPECT_EQ(!choice.notice.empty(), row.notice);
        if (row.notice) {
            // One line, naming what happened.
            EXPECT_EQ(choice.notice.find('\n'), choice.notice.size() - 1);
            EXPECT_EQ(choice.notice.rfind("kestrava: ", 0), 0u);
        }
    }
    const VideoDriverChoice crashed =
        chooseVideoDriver({false, true, true}, {.outcome = Outcome::Crashed, .signal = 11});
    EXPECT_NE(crashed.notice.find("signal 11"), std::string::npos) << crashed.notice;
}

TEST(VideoDriverTest, TrialAgainstAMissingDisplayFailsInTheChild) {
    const char* saved = std::getenv("WAYLAND_DISPLAY");
    const std::string before = saved != nullptr ? saved : "";
    setenv("WAYLAND_DISPLAY", "kestrava-test-no-such-display", 1);
    const WaylandProbe probe = probeWaylandVideo(10000);
    EXPECT_EQ(probe.outcome, Outcome::Failed);
    if (saved != nullptr) {
        setenv("WAYLAND_DISPLAY", before.c_str(), 1);
    } else {
        unsetenv("WAYLAND_DISPLAY");
    }
}

} // namespace
} // namespace kestrava
