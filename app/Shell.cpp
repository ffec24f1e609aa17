// The game's run from the player files to the last write: the window, the
// audio, the start-up, the loop (ShellLoop.cpp) and the exit: the window
// hidden, the threads told to end, what is kept (the settings, the best
// score and the game's recording; a replay keeps nothing), then the
// written-out shutdown (ShutDown.cpp), after which static destruction finds
// nothing left to end.
#include "app/Shell.h"

#include "app/AllocatorTuning.h"
#include "app/ShellLoop.h"
#include "app/ShutDown.h"
#include "app/ThreadPriority.h"
#include "assets/AssetStore.h"
#include "audio/Audio.h"
#include "files/AtomicWrite.h"
#include "game/Controls.h"
#include "game/GameState.h"
#include "game/Option.h"
#include "game/Startup.h"
#include "home/PlayerFiles.h"
#include "home/PlayerHome.h"
#include "replay/ReplayFolder.h"

#include <cstdio>
#include <ctime>
#include <optional>
#include <string>

namespace kestrava {

namespace {

// The sky the game will show first, so that its cube map loads first: the
// options the saved settings, or the replay, will set, applied to a game of
// their own. A value an option refuses leaves its default.
int firstSky(const Settings& settings, const Replay* replay) {
    GameState start;
    for (std::size_t i = 0; i < kOptionTable.size(); ++i) {
        Option option(kOptionTable[i], start);
        if (replay == nullptr && settings.options[i]) {
            option.setValue(*settings.options[i]);
        }
        for (std::size_t r = 0; replay != nullptr && r < replay->options.size(); ++r) {
            if (replay->options[r].key == option.key()) {
                option.setValue(replay->options[r].value);
            }
        }
    }
    return start.sky;
}

// Seconds since the epoch, as a game without --seed always started from.
unsigned clockSeed() {
    return static_cast<unsigned>(std::time(nullptr));
}

// What a finished game leaves: the recording, where the player asked or
// among the last five. Said on stderr when it cannot be written.
void keepRecording(const ReplayRecorder& recorder, const ShellOptions& options,
                   const PlayerHome& home) {
    const std::string bytes = encodeReplay(recorder.finish());
    std::string error;
    bool kept = false;
    if (options.recordFile) {
        kept = writeFileAtomically(*options.recordFile, bytes, error);
    } else if (!home.replayFolder.empty()) {
        kept = keepReplay(home.replayFolder, bytes, error);
    } else {
        error = "no data folder is known";
    }
    if (!kept) {
        std::fprintf(stderr, "kestrava: the game's recording was not kept: %s\n", error.c_str());
    }
}

int replayOutcome(const ReplayPlayer& player) {
    switch (player.status()) {
    case ReplayPlayer::Status::Ended:
        std::fprintf(stderr, "replay ended: score %u, checksums match\n", gameState().score);
        return 0;
    case ReplayPlayer::Status::Diverged:
        std::fprintf(stderr, "replay diverged at tick %u\n", player.divergedAt());
        return 1;
    case ReplayPlayer::Status::Playing:
        break;
    }
    std::fprintf(stderr, "replay stopped at tick %u, checksums match so far\n",
                 gameState().tickCount);
    return 0;
}

} // namespace

int runShell(const ShellOptions& options) {
    keepFreedPagesForReuse();
    const PlayerHome home = playerHome(xdgDirsFromProcess());
    const Replay* replay = options.replay;
    // A replay neither reads nor changes the player's settings or best score.
    PlayerFiles files(home);
    if (replay == nullptr) {
        files.load();
    }
    const Settings& settings = files.settings();
    GameWindow window;
    Audio audio;
    std::string error;
    // The command line overrides the settings file; a replay opens the
    // window it was recorded in.
    const bool created =
        replay != nullptr ? window.create(static_cast<int>(replay->windowWidth),
                                          static_cast<int>(replay->windowHeight), false, error)
                          : window.create(options.width.value_or(settings.windowWidth),
                                          options.height.value_or(settings.windowHeight),
                                          options.fullscreen.value_or(settings.fullscreen), error);
    if (!created) {
        std::fprintf(stderr, "kestrava: %s\n", error.c_str());
        shutDown(audio, window);
        return 1;
    }
    // Everything loads while the window is still hidden, so the player never
    // sees an empty frame.
    StartupPaths paths;
    paths.dataDirectory = options.dataDirectory;
    paths.meshCacheFallback = home.meshCacheFolder;
    paths.firstSky = firstSky(settings, replay);
    paths.backgroundSetup = lowerThisThreadPriority;
    paths.seed = replay != nullptr ? replay->seed : options.seed.value_or(clockSeed());
    // Without a sound device the game runs as it would, silent.
    audio.start();
    startGame(paths);
    if (AssetStore* store = AssetStore::instance()) {
        store->lateCubeMaps().setStopSetup(restoreThreadPriority);
    }
    std::optional<ReplayPlayer> player;
    ReplayRecorder recorder;
    if (replay != nullptr) {
        player.emplace(*replay);
        player->applyStart();
    } else {
        files.applyToGame();
        if (!files.settingsExisted()) {
            showControlsHint();
        }
        int width = 0;
        int height = 0;
        window.windowedSize(width, height);
        recorder.begin(paths.seed, width, height, window.isFullscreen(), !files.settingsExisted());
    }
    window.show();
    const bool recording = replay == nullptr && !options.exitAfterFirstFrame;
    std::optional<Settings> kept;
    {
        // Its gamepads close as it ends, before SDL_Quit would close them
        // under it.
        ShellLoop loop(window, options, replay != nullptr ? nullptr : &files, home.screenshotFolder,
                       recording ? &recorder : nullptr, player ? &*player : nullptr);
        loop.run();
        // Read before the window hides, which may take it out of fullscreen.
        if (!player) {
            kept = loop.currentSettings();
        }
    }
    // The player is done and sees it at once: on a busy machine the work
    // below took seconds with the window still up. The threads are told to
    // end while the files are written; the shutdown then runs in order,
    // with the GL context current.
    window.hide();
    if (AssetStore* store = AssetStore::instance()) {
        store->stopThreads();
    }
    audio.stopMusic();
    int status = 0;
    if (player) {
        status = replayOutcome(*player);
    } else {
        files.flush(*kept);
        if (recording) {
            keepRecording(recorder, options, home);
        }
    }
    shutDown(audio, window);
    return status;
}

} // namespace kestrava
