// Process entry point: reads the command line, finds the data root, then
// hands over to the shell. Everything here happens before a window opens.
#define SDL_MAIN_HANDLED
#include "app/CommandLine.h"
#include "app/DataRoot.h"
#include "app/Shell.h"
#include "app/VideoDriver.h"
#include "game/GameState.h"
#include "replay/ReplayCheck.h"
#include "replay/ReplayFolder.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Exit statuses: 1 when the game cannot run here (or a replay went another
// way), 2 for a wrong command line or a replay file that cannot be played.
constexpr int kCannotRun = 1;
constexpr int kUsageError = 2;
constexpr int kBadReplay = 2;
bool readReplay(const std::string& path, kestrava::Replay& replay) {
    std::string reason;
    if (kestrava::loadReplay(path, replay, reason)) {
        return true;
    }
    std::fprintf(stderr, "kestrava: %s: cannot replay: %s\n", path.c_str(), reason.c_str());
    return false;
}

// The recording played into the world alone, as fast as it goes. Its
// report goes to standard output: no GL runs here to print logs there.
int checkReplay(const kestrava::Replay& replay, const std::string& dataDirectory) {
    kestrava::startWorldWithoutWindow(dataDirectory, replay.seed);
    kestrava::ReplayPlayer player(replay);
    if (kestrava::playToEnd(player) == kestrava::ReplayPlayer::Status::Diverged) {
        std::printf("replay diverged at tick %u: score %u there\n", player.divergedAt(),
                    kestrava::gameState().score);
        return 1;
    }
    std::printf("replay ended: score %u, checksums match (%u ticks)\n", kestrava::gameState().score,
                kestrava::gameState().tickCount);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // A pipe or the journal would get standard output in 4 KiB blocks, and
    // the last block of a game that dies never arrives: one line at a time.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const kestrava::CommandLine line =
        kestrava::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.action) {
    case kestrava::CommandLine::Action::ShowHelp:
        std::fputs(kestrava::usageText().c_str(), stdout);
        return 0;
    case kestrava::CommandLine::Action::ShowVersion:
        std::puts("kestrava " KESTRAVA_VERSION);
        return 0;
    case kestrava::CommandLine::Action::UsageError:
        std::fprintf(stderr, "kestrava: %s\n%s", line.error.c_str(), kestrava::usageText().c_str());
        return kUsageError;
    case kestrava::CommandLine::Action::Run:
        break;
    }

    kestrava::Replay replay;
    if (line.replayFile && !readReplay(*line.replayFile, replay)) {
        return kBadReplay;
    }

    // The desktop matches the window to its menu entry and icon by this
    // name (X11 WM_CLASS, Wayland app id); SDL would use the program's name.
    setenv("SDL_VIDEO_X11_WMCLASS", KESTRAVA_APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", KESTRAVA_APP_ID, 0);

    const kestrava::DataRootSearch search =
        kestrava::findDataRoot(kestrava::processDataRootSources(line.dataDirectory));
    if (search.found.empty()) {
        const std::string message = kestrava::dataRootNotFoundMessage(search);
        std::fprintf(stderr, "kestrava: %s", message.c_str());
        // Without a desktop this fails quietly; stderr already has the text.
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Kestrava cannot start", message.c_str(),
                                 nullptr);
        return kCannotRun;
    }
    if (line.check) {
        return checkReplay(replay, search.found);
    }
    // Before any thread of the game exists: the choice may fork a trial.
    if (!kestrava::applyVideoDriverChoice()) {
        return kCannotRun;
    }
    return kestrava::runShell({.dataDirectory = search.found,
                               .fullscreen = line.fullscreen,
                               .width = line.width,
                               .height = line.height,
                               .seed = line.seed,
                               .recordFile = line.recordFile,
                               .replay = line.replayFile ? &replay : nullptr});
}
