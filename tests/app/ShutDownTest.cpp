// The shell's end, on the real game under Xvfb stopped after its first frame
// (the music's thread started by then): once runShell returns, every thread
// it started has ended (the music's, the skies' worker, OpenAL's mixer, the
// GL driver's), no audio context is current, the store and the text atlas
// hold no GL name and SDL has quit: static destruction is left nothing to end.
#include "app/Shell.h"
#include "assets/AssetStore.h"
#include "audio/Audio.h"
#include "render/TextRenderer.h"

#include <AL/alc.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace kestrava {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> threadNames() {
    std::vector<std::string> names;
    for (const fs::directory_entry& task : fs::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        names.push_back(name);
    }
    return names;
}

TEST(ShutDown, NothingTheShellStartedOutlivesIt) {
    const std::vector<std::string> before = threadNames();
    ASSERT_EQ(before.size(), 1u);
    // The player's files go to a scratch home; the sound to a device that
    // plays silently, so that it really opens.
    const fs::path home =
        fs::temp_directory_path() / ("kestrava-shut-down-" + std::to_string(getpid()));
    fs::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        setenv(variable, (home / variable).c_str(), 1);
    }
    setenv("ALSOFT_DRIVERS", "null", 1);

    ShellOptions options;
    options.exitAfterFirstFrame = true;
    options.dataDirectory = KESTRAVA_DATA_DIR;
    options.seed = 1;
    ASSERT_EQ(runShell(options), 0);

    EXPECT_EQ(threadNames(), before);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    EXPECT_EQ(Audio::instance(), nullptr);
    EXPECT_EQ(AssetStore::instance()->texture("fire.png"), nullptr);
    EXPECT_EQ(AssetStore::instance()->mesh("missile.obj"), nullptr);
    EXPECT_FALSE(textRenderer().atlasReady());
    fs::remove_all(home);
}

} // namespace
} // namespace kestrava
