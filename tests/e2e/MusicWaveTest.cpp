// The real game heard through OpenAL Soft's wave writer: a scripted game is
// recorded headless, the binary replays it with ALSOFT_DRIVERS=wave, and
// the file must hold the sky's music from just after the first frame, the
// other track once the sky changes, the music dimmed (not stopped) while
// paused and otherwise at full without a gap, the loop's seam without a
// step larger than the track's own, a shot above the music and no
// clipped sample. The game plays a copy of the data in which both tracks
// heard are loops of a few seconds, so that the seam comes round within
// seconds. The writer mixes by the wall clock and the game ticks no
// faster than every 30 ms, so nothing here is placed by time: each event is
// found in the sound (a shot as what the matched music does not explain, a
// track by correlation with its decoded file), and the script leaves each
// event enough ticks for the one before it to be heard out.
#include "game/GameState.h"
#include "game/KeyCodes.h"
#include "replay/ReplayFile.h"

#include "MixRecording.h"
#include "ScriptedGame.h"
#include "ShortTracks.h"
#include "TrackMatch.h"
#include "WaveFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kestrava::testing {
namespace {

namespace fs = std::filesystem;

const std::string kBuildData = KESTRAVA_DATA_DIR;
constexpr int kRate = 44100;
constexpr double kTickSeconds = 0.030; // the least a tick takes in the real loop

// The two tracks heard, cut to loops of different lengths, each from a
// stretch of one chord; the hills' seam falls between two of its plucks.
const std::vector<ShortTrack> kShortTracks = {{"stormy_music.ogg", 40.0, 4.0},
                                              {"hills_music.ogg", 13.4625, 5.625}};

// Ticks of the script: a shot at the first tick (the first frame is just
// out), a shot over the stormy music at full, the sky stepped to the hills,
// then, once the hills have played past their loop's seam, a pause of 100
// ticks, and 120 ticks more at full.
constexpr std::uint32_t kFirstShot = 0;
constexpr std::uint32_t kSecondShot = 100;
constexpr std::uint32_t kSkyChange = 130;
constexpr std::uint32_t kPauseTicks = 100;
constexpr std::uint32_t kTicksAfterPause = 120;
// A hang guard: the game is killed after this. The whole test took 48 s
// at the most here, under the sanitizers with both cores loaded.
constexpr std::chrono::seconds kGameHangGuard{500};

GameScript script(std::uint32_t pause) {
    return {
        {kFirstShot, {InputKind::KeyDown, keys::kFire}},
        {kFirstShot + 2, {InputKind::KeyUp, keys::kFire}},
        {kSecondShot, {InputKind::KeyDown, keys::kFire}},
        {kSecondShot + 2, {InputKind::KeyUp, keys::kFire}},
        // The panel's first step takes its top row, the sky's, one to the right.
        {kSkyChange, {InputKind::KeyDown, keys::kTogglePanel}},
        {kSkyChange + 1, {InputKind::StepPanelKnob, 1}},
        {kSkyChange + 2, {InputKind::KeyDown, keys::kTogglePanel}},
        {pause, {InputKind::KeyDown, keys::kPause}},
        {pause + kPauseTicks, {InputKind::KeyDown, keys::kPause}},
    };
}

std::size_t frames(double seconds) {
    return static_cast<std::size_t>(std::max(0.0, seconds) * kRate);
}

double seconds(long long frames) {
    return static_cast<double>(frames) / kRate;
}

// Runs `argv` with `env`, its output in `log`, until it ends by itself: its
// exit status (-1 for a signal), or none when it was killed still running
// after `hangGuard`.
std::optional<int> runGame(const std::vector<std::string>& argv,
                           const std::vector<std::string>& env, const fs::path& log,
                           std::chrono::seconds hangGuard) {
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env) {
        envp.push_back(const_cast<char*>(e.c_str()));
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + hangGuard;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The process's environment with a home of its own and OpenAL Soft writing
// its mix to a file: float samples, so that a clipped mix shows as samples
// beyond 1; no limiter or dither to change them; 44.1 kHz, the tracks' rate.
std::vector<std::string> gameEnvironment(const fs::path& dir) {
    std::ofstream(dir / "alsoft.conf") << "[general]\n"
                                          "drivers = wave\n"
                                          "frequency = 44100\n"
                                          "channels = stereo\n"
                                          "sample-type = float32\n"
                                          "output-limiter = false\n"
                                          "dither = false\n"
                                          "hrtf = false\n"
                                          "[wave]\n"
                                          "file = "
                                       << (dir / "mix.wav").string() << "\n";
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.rfind("HOME=", 0) != 0 && entry.rfind("XDG_", 0) != 0 &&
            entry.rfind("ALSOFT_", 0) != 0) {
            env.push_back(entry);
        }
    }
    fs::create_directories(dir / "home");
    env.push_back("HOME=" + (dir / "home").string());
    env.push_back("ALSOFT_DRIVERS=wave");
    env.push_back("ALSOFT_CONF=" + (dir / "alsoft.conf").string());
    return env;
}

// The first frame at or after `from` where `what` exceeds `level`; 0 if none.
template <typename F>
std::size_t firstAbove(std::size_t from, std::size_t to, double level, F what) {
    for (std::size_t i = from; i < to; ++i) {
        if (what(i) > level) {
            return i;
        }
    }
    return 0;
}

struct Block {
    std::size_t from = 0;
    Match match;
};

// The track's gain and correlation over each 50 ms of [from, to).
std::vector<Block> blocks(const Recording& rec, std::size_t from, std::size_t to,
                          const Track& track, long long start) {
    std::vector<Block> out;
    const std::size_t step = frames(0.05);
    for (std::size_t b = from; b + step <= std::min(to, rec.frames()); b += step) {
        out.push_back({b, matchTrack(rec, b, b + step, track, start)});
    }
    return out;
}

TEST(MusicWave, TheGameSoundsItsMusicThroughTheWaveWriter) {
    const fs::path dir = fs::temp_directory_path() / ("kestrava-wave-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path data = dir / "data" / "";
    ASSERT_EQ(copyDataWithShortTracks(kBuildData, data, kShortTracks), "");
    const Track stormy = loadTrack((data / "stormy_music.ogg").string());
    const Track hills = loadTrack((data / "hills_music.ogg").string());
    ASSERT_FALSE(stormy.left.empty());
    ASSERT_FALSE(hills.left.empty());
    const long long seamAfter = hills.loopStart + hills.loopFrames;
    // The hills' first seam comes this long after the sky changed: 2 s more,
    // and the ticks can only take longer than this.
    const std::uint32_t pause =
        kSkyChange + 1 +
        static_cast<std::uint32_t>(std::ceil((seconds(seamAfter) + 2.0) / kTickSeconds));
    const std::uint32_t endTick = pause + kPauseTicks + kTicksAfterPause;

    Replay replay = recordScript(data.string(), 5, 320, 240, script(pause), endTick);
    // Only the shots may sound: a kill's blast would hide in what is measured.
    ASSERT_EQ(gameState().kills, 0u) << "the script's shots hit something; choose another seed";
    ASSERT_EQ(replay.options.at(0).key, "skybox");
    std::ofstream(dir / "game.kreplay", std::ios::binary) << encodeReplay(replay);

    const std::optional<int> status = runGame(
        {KESTRAVA_GAME, "--data", data.string(), "--replay", (dir / "game.kreplay").string()},
        gameEnvironment(dir), dir / "game.log", kGameHangGuard);
    std::ifstream logFile(dir / "game.log");
    const std::string log{std::istreambuf_iterator<char>(logFile), {}};
    ASSERT_TRUE(status.has_value()) << "hang guard: the game still ran after "
                                    << kGameHangGuard.count() << " s and was killed\n"
                                    << log;
    ASSERT_EQ(*status, 0) << log;
    ASSERT_NE(log.find("checksums match"), std::string::npos) << log;
    Recording rec;
    std::string error;
    ASSERT_TRUE(readWaveFile((dir / "mix.wav").string(), rec, error)) << error;
    ASSERT_EQ(rec.rate, kRate);
    ASSERT_EQ(rec.channels, 2);

    float loudest = 0.0f;
    for (std::size_t i = 0; i < rec.frames(); ++i) {
        loudest = std::max(loudest, rec.peak(i));
    }
    EXPECT_LT(loudest, 1.0f) << "clipped";

    // The first sound is the first tick's shot, or the music if it began
    // sooner; the stormy track's start is found a second and more later, as
    // begun from a second before that sound on: a nearer search than the
    // track's loop is long, so that no later round of the loop matches too.
    const std::size_t firstShot =
        firstAbove(0, rec.frames(), 0.02, [&](std::size_t i) { return rec.peak(i); });
    ASSERT_GT(firstShot, 0u) << "the game made no sound";
    const std::size_t segment = firstShot + frames(1.3);
    const long long stormyStart = findTrackStart(rec, segment, frames(1.0), stormy, frames(2.3));
    ASSERT_GE(stormyStart, 0) << "the recording ends too soon";
    const Match stormyFull = matchTrack(rec, segment, segment + frames(1.0), stormy, stormyStart);
    EXPECT_GT(stormyFull.correlation, 0.95) << "the stormy sky's track";
    // The shot's tick runs right after the first frame; the music's thread
    // starts after that frame and fades in over a second.
    const double musicAfterShot = seconds(stormyStart - static_cast<long long>(firstShot));
    EXPECT_LT(musicAfterShot, 1.0) << "the music begins shortly after the first frame";

    // The second shot: the first frame after the first shot that the stormy
    // music does not explain.
    const auto residual = [&](std::size_t i) {
        return std::fabs(rec.samples[0][i] -
                         stormyFull.gain * stormy.at(static_cast<long long>(i) - stormyStart));
    };
    const std::size_t secondShot = firstAbove(static_cast<std::size_t>(stormyStart) + frames(1.2),
                                              rec.frames(), 0.05, residual);
    ASSERT_GT(secondShot, 0u) << "the second shot";
    // The shot's own level, what the music does not explain, over its first
    // 50 ms, against the music's over its whole loop as played: where in the
    // track the shot falls is the clock's, and the track's loudest 0.3 s are
    // only 3 dB above its whole.
    const double musicLevel = stormyFull.gain * stormy.loopLevel();
    double shotEnergy = 0.0;
    for (std::size_t i = secondShot; i < secondShot + frames(0.05); ++i) {
        shotEnergy += residual(i) * residual(i);
    }
    const double shotLevel = std::sqrt(shotEnergy / static_cast<double>(frames(0.05)));
    EXPECT_GT(shotLevel, musicLevel) << "a shot stands above the music";

    // The stormy track fades out after the sky changed: the first 50 ms from
    // which on its gain stays below half for half a second.
    const std::vector<Block> fading =
        blocks(rec, secondShot + frames(0.6), rec.frames(), stormy, stormyStart);
    std::size_t fadedAt = 0;
    for (std::size_t b = 0; b + 10 < fading.size() && fadedAt == 0; ++b) {
        if (std::all_of(fading.begin() + static_cast<std::ptrdiff_t>(b),
                        fading.begin() + static_cast<std::ptrdiff_t>(b + 10),
                        [&](const Block& k) { return k.match.gain < 0.5 * stormyFull.gain; })) {
            fadedAt = fading[b].from;
        }
    }
    ASSERT_GT(fadedAt, 0u) << "the stormy track never faded out";
    const std::size_t hillsSegment = fadedAt + frames(0.8);
    const long long hillsStart = findTrackStart(rec, hillsSegment, frames(1.0), hills, frames(3.0));
    ASSERT_GE(hillsStart, 0);
    const Match hillsFull =
        matchTrack(rec, hillsSegment, hillsSegment + frames(1.0), hills, hillsStart);
    EXPECT_GT(hillsFull.correlation, 0.95) << "the hills track after the sky changed";
    EXPECT_NEAR(hillsFull.gain, 1.0, 0.1) << "the music at its full volume";

    // From the hills' full volume on, 50 ms at a time: past the loop's
    // first seam, then one stretch dimmed by the pause, then two seconds
    // more, and everywhere but the dimmed stretch the track at full, no gap.
    const std::size_t step = frames(0.05);
    const std::size_t fullFrom = static_cast<std::size_t>(hillsStart) + frames(1.2);
    const std::vector<Block> heard = blocks(rec, fullFrom, rec.frames(), hills, hillsStart);
    const auto isDimmed = [&](const Block& b) { return b.match.gain < 0.6 * hillsFull.gain; };
    const auto dimStart = std::find_if(heard.begin(), heard.end(), isDimmed);
    ASSERT_NE(dimStart, heard.end()) << "the pause never dimmed the music";
    // The game plays on 120 ticks, 3.6 s and more, after the pause.
    const auto dimEnd = std::find_if_not(dimStart, heard.end(), isDimmed);
    ASSERT_GE(heard.end() - dimEnd, 40) << "the music did not play on at full after the pause";
    const std::vector<Block> played(heard.begin(), dimEnd + 40);
    std::vector<std::size_t> dimmed;
    for (std::size_t b = 0; b < played.size(); ++b) {
        if (isDimmed(played[b])) {
            dimmed.push_back(b);
        }
    }
    EXPECT_EQ(dimmed.back() - dimmed.front() + 1, dimmed.size()) << "one dimmed stretch";
    const double dimmedSeconds = seconds(static_cast<long long>(step * dimmed.size()));
    EXPECT_GT(dimmedSeconds, 2.0) << "dimmed while the pause lasts";
    std::vector<double> dimmedGains;
    double dimmedCorrelation = 1.0;
    // Inside the stretch, past the dimming's own 0.3 s.
    for (std::size_t b = dimmed.front() + 6; b + 6 <= dimmed.back(); ++b) {
        dimmedGains.push_back(played[b].match.gain / hillsFull.gain);
        dimmedCorrelation = std::min(dimmedCorrelation, played[b].match.correlation);
    }
    ASSERT_FALSE(dimmedGains.empty());
    std::sort(dimmedGains.begin(), dimmedGains.end());
    const double pausedRatio = dimmedGains[dimmedGains.size() / 2];
    EXPECT_GT(pausedRatio, 0.1) << "dimmed, not stopped";
    EXPECT_LT(pausedRatio, 0.5) << "quieter while paused";
    EXPECT_GT(dimmedCorrelation, 0.9) << "the same track plays on, dimmed";
    double lowestGain = 2.0;
    double highestGain = 0.0;
    double lowestCorrelation = 1.0;
    // The dimming and its return, 0.4 s each, are left out.
    const std::size_t dimmingFrom = played[dimmed.front() >= 8 ? dimmed.front() - 8 : 0].from;
    const std::size_t dimmingTo =
        played[std::min(dimmed.back() + 8, played.size() - 1)].from + step;
    for (const Block& b : played) {
        if (b.from + step > dimmingFrom && b.from < dimmingTo) {
            continue;
        }
        lowestGain = std::min(lowestGain, b.match.gain / hillsFull.gain);
        highestGain = std::max(highestGain, b.match.gain / hillsFull.gain);
        lowestCorrelation = std::min(lowestCorrelation, b.match.correlation);
    }
    EXPECT_GT(lowestGain, 0.9) << "no gap and no dip in the stream";
    EXPECT_LT(highestGain, 1.1);
    // Over all the hills' seconds, so that chance agreement between the
    // two tracks stays far below this.
    const std::size_t playedTo = played.back().from + step;
    const Match stormyLeft = matchTrack(rec, fullFrom, playedTo, stormy, stormyStart);
    EXPECT_LT(std::fabs(stormyLeft.correlation), 0.2) << "the stormy track faded out for good";
    EXPECT_GT(lowestCorrelation, 0.95) << "the hills track throughout, round the seam too";

    // Every seam heard at full, the first before the pause, against the
    // track's own largest step over the loop heard before that first seam.
    const std::size_t firstSeam = static_cast<std::size_t>(hillsStart + seamAfter);
    ASSERT_LT(firstSeam + 2048, dimmingFrom) << "the pause came before the loop's seam";
    std::vector<std::size_t> seams;
    for (std::size_t at = firstSeam; at + 2048 <= playedTo;
         at += static_cast<std::size_t>(hills.loopFrames)) {
        if (at + 2048 <= dimmingFrom || at >= dimmingTo + 2048) {
            seams.push_back(at);
        }
    }
    double seamRatio = 0.0;
    for (int c = 0; c < 2; ++c) {
        const double own = largestStep(rec, c, fullFrom, firstSeam - 2048);
        for (const std::size_t at : seams) {
            seamRatio = std::max(seamRatio, largestStep(rec, c, at - 2048, at + 2048) / own);
        }
    }
    EXPECT_LE(seamRatio, 1.0) << "a step at the seam larger than the track's own";

    std::printf(
        "music-wave: music %.3f s after the first shot; stormy %.4f, hills %.4f "
        "(gain %.3f), stormy after the change %.4f; shot/music %.2f (own level); paused %.3f over "
        "%.2f s (correlation %.4f); playing gain %.3f to %.3f, correlation from %.4f; "
        "seam step %.3f of the track's own over %zu seams; peak %.3f\n",
        musicAfterShot, stormyFull.correlation, hillsFull.correlation, hillsFull.gain,
        stormyLeft.correlation, shotLevel / musicLevel, pausedRatio, dimmedSeconds,
        dimmedCorrelation, lowestGain, highestGain, lowestCorrelation, seamRatio, seams.size(),
        static_cast<double>(loudest));
    if (!HasFailure()) {
        fs::remove_all(dir);
    }
}

} // namespace
} // namespace kestrava::testing
