// Frames are painted exactly where the world stands at the moment they
// name: after tick T for frame-T, and at the recorded F12's place among its
// tick's inputs for shot-T, which is where the game's window took its own.
#include "tools/shot/ReplayFrames.h"

#include "app/GameWindow.h"
#include "game/GameState.h"
#include "game/Paint.h"
#include "game/Startup.h"
#include "game/Tick.h"
#include "render/Screenshot.h"
#include "replay/ReplayFolder.h"
#include "replay/ReplayPlayer.h"
#include "replay/WorldStep.h"

#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include <sys/wait.h>
#include <unistd.h>

namespace kestrava::shot {

namespace {

// std::from_chars skips no spaces and stops at the first character that does not fit, so comparing
// ptr with the end rejects "30fps". A number too large for int sets ec. A minus sign is accepted,
// which is why callers check the range; `out` may be changed even when the result is false.
bool parseNumber(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Padding the tick to six digits makes name order equal tick order, on which encodeVideo's glob
// depends: frame-000009 comes before frame-000010, where 9 would follow 10. The suffix starts with
// the second picture of a tick, as in shot-000120-2.png.
std::string ticked(const std::string& folder, const char* kind, std::uint32_t tick, int nth) {
    char name[64];
    if (nth > 1) {
        std::snprintf(name, sizeof name, "/%s-%06u-%d.png", kind, tick, nth);
    } else {
        std::snprintf(name, sizeof name, "/%s-%06u.png", kind, tick);
    }
    return folder + name;
}

// ffmpeg on the PATH, or empty.
std::string findFfmpeg() {
    const char* path = std::getenv("PATH");
    std::string_view dirs = path != nullptr ? path : "/usr/bin:/bin";
    // Takes one directory per round. Without a colon substr(0, npos) yields the whole remainder,
    // and the empty view assigned below ends the loop.
    while (!dirs.empty()) {
        const std::size_t colon = dirs.find(':');
        const std::string candidate = std::string(dirs.substr(0, colon)) + "/ffmpeg";
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
    }
    return {};
}

// Runs ffmpeg over the frames without a shell, so no file name is ever
// taken as a command.
bool encodeVideo(const std::string& ffmpeg, const std::string& folder, int every,
                 const std::string& video) {
    // The frame rate that plays the video at game speed: kTickMs * every is the game time between
    // two frames, so every = 3 gives a third of the rate of every = 1.
    const std::string rate = std::to_string(1000.0 / (static_cast<double>(kTickMs) * every));
    // Matches the regular frames only; the shot pictures share the folder but fall between the
    // even steps and would upset the timing.
    const std::string pattern = folder + "/frame-*.png";
    // The pointers borrow from strings that outlive the call, and execv needs the closing nullptr.
    // With -y an existing video is overwritten instead of ffmpeg stopping to ask.
    const char* argv[] = {ffmpeg.c_str(),
                          "-v",
                          "error",
                          "-y",
                          "-framerate",
                          rate.c_str(),
                          "-pattern_type",
                          "glob",
                          "-i",
                          pattern.c_str(),
                          "-c:v",
                          "libvpx-vp9",
                          "-pix_fmt",
                          "yuv420p",
                          video.c_str(),
                          nullptr};
    // execv returns only on failure. The child then leaves through _exit, so it neither runs the
    // parent's exit handlers nor flushes its copied stdio buffers, and 127 reaches the parent as
    // an ordinary failure.
    const pid_t child = ::fork();
    if (child == 0) {
        ::execv(argv[0], const_cast<char* const*>(argv));
        ::_exit(127);
    }
    int status = 0;
    // The order matters: a failed fork gives -1, which waitpid would take to mean any child. A
    // process ended by a signal fails WIFEXITED and counts as a failure too.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

bool readReplay(const std::string& path, Replay& replay) {
    std::string reason;
    if (loadReplay(path, replay, reason)) {
        return true;
    }
    std::fprintf(stderr, "kestrava-shot: %s: cannot replay: %s\n", path.c_str(), reason.c_str());
    return false;
}

} // namespace

// Each option takes exactly one value, hence the step of two. A repeated option keeps its last
// value, and after a failure `out` may be partly filled.
bool parseReplayFramesArgs(const std::vector<std::string>& args, ReplayFramesOptions& out,
                           std::string& error) {
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const std::string& name = args[i];
        if (i + 1 >= args.size()) {
            error = name + " needs a value";
            return false;
        }
        const std::string& value = args[i + 1];
        if (name == "--replay") {
            out.replayFile = value;
        } else if (name == "--frames") {
            out.framesDirectory = value;
        } else if (name == "--video") {
            out.videoFile = value;
        } else if (name == "--every") {
            if (!parseNumber(value, out.every) || out.every < 1) {
                error = "--every wants a whole number from 1, not '" + value + "'";
                return false;
            }
        } else if (name == "--size") {
            // Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails
            // because "720x2" is not a whole number.
            const std::size_t x = value.find('x');
            if (x == std::string::npos || !parseNumber(value.substr(0, x), out.width) ||
                !parseNumber(value.substr(x + 1), out.height) || out.width < 16 ||
                out.height < 16 || out.width > 16384 || out.height > 16384) {
                error = "--size wants WIDTHxHEIGHT, each from 16 to 16384, not '" + value + "'";
                return false;
            }
        } else {
            error = "unknown option '" + name + "'";
            return false;
        }
    }
    if (out.replayFile.empty() || (out.framesDirectory.empty() && out.videoFile.empty())) {
        error = "--replay FILE needs --frames DIR or --video FILE.webm";
        return false;
    }
    return true;
}

// Returns 0 on success, 2 when the replay cannot be read and 1 for other failures, including a
// replay that diverges.
int renderReplayFrames(const ReplayFramesOptions& options, const std::string& dataDirectory) {
    Replay replay;
    if (!readReplay(options.replayFile, replay)) {
        return 2;
    }
    std::string ffmpeg;
    if (!options.videoFile.empty()) {
        // Looked up before any rendering, so a missing ffmpeg is reported at once. Later a
        // non-empty path also serves as the sign that a video is wanted.
        ffmpeg = findFfmpeg();
        if (ffmpeg.empty()) {
            std::fprintf(stderr, "kestrava-shot: --video needs ffmpeg, which is not installed "
                                 "here; --frames DIR still writes every frame as PNG\n");
            return 1;
        }
    }
    namespace fs = std::filesystem;
    std::string folder = options.framesDirectory;
    if (folder.empty()) {
        // With only --video the frames need a temporary home; the process id keeps runs going on
        // at the same time apart.
        folder = (fs::temp_directory_path() / ("kestrava-frames-" + std::to_string(::getpid())))
                     .string();
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "kestrava-shot: cannot create %s: %s\n", folder.c_str(),
                     ec.message().c_str());
        return 1;
    }
    GameWindow window;
    std::string error;
    // A size that is not above zero means none was chosen, and the recorded window's size is used.
    const int width = options.width > 0 ? options.width : static_cast<int>(replay.windowWidth);
    const int height = options.height > 0 ? options.height : static_cast<int>(replay.windowHeight);
    if (!window.create(width, height, false, error)) {
        std::fprintf(stderr, "kestrava-shot: %s\n", error.c_str());
        return 1;
    }
    // Starts from the recorded seed, before the player applies its start, so that the replayed
    // inputs meet the same world.
    startGame({.dataDirectory = dataDirectory, .seed = replay.seed});
    window.show();
    ReplayPlayer player(replay);
    player.applyStart();
    bool written = true;
    int shotsThisTick = 0;
    std::uint32_t shotTick = 0;
    // Saves the picture before present(), while the frame just painted is still the current one. A
    // failed save only sets `written`, since this can run inside stepWorld; the loop stops on it
    // afterwards.
    const auto paintInto = [&](const std::string& file) {
        SDL_PumpEvents();
        int w = 0;
        int h = 0;
        window.drawableSize(w, h);
        paintFrame(w, h);
        if (!saveFramePng(w, h, file)) {
            std::fprintf(stderr, "kestrava-shot: cannot write %s\n", file.c_str());
            written = false;
        }
        window.present();
    };
    // A reference, not a copy: the loop and the screenshot callback both need the count as it
    // moves on.
    const std::uint32_t& ticks = gameState().tickCount;
    const auto screenshot = [&] {
        // Numbers the pictures within one tick: two at tick 120 become shot-000120.png and
        // shot-000120-2.png, and the next tick starts again at 1.
        shotsThisTick = shotTick == ticks ? shotsThisTick + 1 : 1;
        shotTick = ticks;
        paintInto(ticked(folder, "shot", shotTick, shotsThisTick));
    };
    // `written` is tested first, so no further tick runs after a failed save. Screenshots are
    // painted during the step, the regular frame after it.
    while (written && stepWorld(&player, nullptr, screenshot)) {
        // With every = 3, ticks 3, 6 and 9 are painted. The state before the first step gets no
        // frame.
        if (ticks % static_cast<std::uint32_t>(options.every) == 0) {
            paintInto(ticked(folder, "frame", ticks, 1));
        }
    }
    if (!written) {
        return 1;
    }
    int status = 0;
    // Divergence is reported but does not stop the video; the frames painted so far are still
    // encoded, and the status stays 1.
    if (player.status() == ReplayPlayer::Status::Diverged) {
        std::fprintf(stderr, "kestrava-shot: replay diverged at tick %u\n", player.divergedAt());
        status = 1;
    }
    if (!ffmpeg.empty() && !encodeVideo(ffmpeg, folder, options.every, options.videoFile)) {
        std::fprintf(stderr, "kestrava-shot: ffmpeg could not make %s\n",
                     options.videoFile.c_str());
        status = 1;
    }
    // Only the temporary folder is removed; one named with --frames stays. The error code overload
    // keeps a failed removal from throwing, and the status does not change for it.
    if (options.framesDirectory.empty()) {
        fs::remove_all(folder, ec);
    }
    return status;
}

} // namespace kestrava::shot
