// The soundtrack as OpenAL Soft's own mixer renders it (a loopback device:
// time passes only in the mix, and the music player is served in step with
// it, so every fade begins at a known frame): the chosen track is the one
// heard, frame for frame against its decoded file; a change fades over to
// the other track; dimming quarters it; a loop comes round without a step;
// the shot stands well above the music; nothing clips; and a missing, empty,
// cut-short or foreign track is silence and one warning naming the file.
#include "audio/MusicPlayer.h"
#include "audio/OggDecoder.h"
#include "audio/SoundPlayer.h"
#include "tools/assetgen/Sound.h"

#include "MixRecording.h"
#include "TrackMatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>

#include <unistd.h>

namespace kestrava {
namespace {

namespace fs = std::filesystem;
using testing::largestStep;
using testing::LoopbackMix;
using testing::Match;
using testing::matchTrack;
using testing::Recording;
using testing::Track;

const std::string kData = KESTRAVA_DATA_DIR;
const std::vector<std::string> kTracks = {kData + "stormy_music.ogg", kData + "hills_music.ogg"};

// Serves the player every 25 ms of mix, as its thread would.
void play(MusicPlayer& music, LoopbackMix& mix, double seconds) {
    for (double t = 0.0; t < seconds - 1e-9; t += MusicPlayer::kServiceSeconds) {
        music.service(MusicPlayer::kServiceSeconds);
        mix.render(MusicPlayer::kServiceSeconds);
    }
}

std::size_t frameAt(double seconds) {
    return static_cast<std::size_t>(seconds * LoopbackMix::kRate);
}

TEST(MusicRecord, TheChosenTrackPlaysFadesOverToTheNextAndDimsWhenPaused) {
    LoopbackMix mix;
    ASSERT_TRUE(mix.opened());
    MusicPlayer music;
    music.setTracks(kTracks);
    music.start(false);
    SoundPlayer effects;
    effects.init();
    effects.loadOgg(Sound::Shot, kData + "ELSHOT.ogg");
    const Track stormy = testing::loadTrack(kTracks[0]);
    const Track hills = testing::loadTrack(kTracks[1]);

    play(music, mix, 0.1);
    music.select(0);
    // The track's frame 0 sounds at the first render after the service that chose it.
    const auto start = static_cast<long long>(frameAt(mix.now()));
    play(music, mix, 3.0);
    const Match early = matchTrack(mix.recording(), frameAt(1.5), frameAt(3.0), stormy, start);
    EXPECT_GT(early.correlation, 0.99) << "the stormy track, frame for frame";
    EXPECT_NEAR(early.gain, 1.0, 0.02) << "faded in to full";

    const std::size_t changed = frameAt(mix.now());
    const auto hillsStart = static_cast<long long>(changed);
    music.select(1);
    play(music, mix, 2.5);
    const Match after =
        matchTrack(mix.recording(), changed + frameAt(1.2), frameAt(mix.now()), hills, hillsStart);
    EXPECT_GT(after.correlation, 0.99) << "the hills track after the sky changed";
    EXPECT_LT(std::fabs(matchTrack(mix.recording(), changed + frameAt(1.2), frameAt(mix.now()),
                                   stormy, start)
                            .correlation),
              0.2)
        << "the old one faded out";

    music.setDimmed(true);
    const std::size_t dimmed = frameAt(mix.now());
    play(music, mix, 1.0);
    const Match quiet =
        matchTrack(mix.recording(), dimmed + frameAt(0.4), frameAt(mix.now()), hills, hillsStart);
    EXPECT_NEAR(quiet.gain, MusicPlayer::kDimmedGain, 0.02);

    // A shot over the undimmed music stands well above it (loudest 100 ms).
    music.setDimmed(false);
    play(music, mix, 0.5);
    const std::size_t musicFrom = frameAt(mix.now());
    play(music, mix, 0.3);
    const double musicLevel = mix.recording().rms(0, musicFrom, frameAt(mix.now()));
    const std::size_t shotFrom = frameAt(mix.now());
    effects.playShot();
    play(music, mix, 0.1);
    const double shotLevel = mix.recording().rms(0, shotFrom, frameAt(mix.now()));
    EXPECT_GT(shotLevel, 2.0 * musicLevel) << "at least 6 dB above the music";

    for (std::size_t i = 0; i < mix.recording().frames(); ++i) {
        ASSERT_LT(mix.recording().peak(i), 1.0f) << "clipped at frame " << i;
    }
    EXPECT_EQ(music.underruns(), 0u);
}

// A 1.5 s loop of whole sine cycles with a run-in and run-out, as the
// generator writes its tracks: played round twice, the seam shows no step
// larger than the loop's own.
TEST(MusicRecord, ALoopComesRoundWithoutAStep) {
    const fs::path dir = fs::temp_directory_path() / ("kestrava-music-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::size_t loop = 66150;
    const std::size_t edge = 4096;
    std::vector<float> left(loop + 2 * edge);
    std::vector<float> right(left.size());
    for (std::size_t i = 0; i < left.size(); ++i) {
        const double phase = 2.0 * std::numbers::pi * static_cast<double>(i + loop - edge) / loop;
        left[i] = static_cast<float>(0.3 * std::sin(330.0 * phase) + 0.1 * std::sin(3.0 * phase));
        right[i] = static_cast<float>(0.3 * std::sin(220.0 * phase));
    }
    std::vector<std::uint8_t> ogg;
    std::string error;
    ASSERT_TRUE(assetgen::encodeOggVorbis(
        {left, right}, 44100, 0.4f,
        {"LOOPSTART=" + std::to_string(edge), "LOOPLENGTH=" + std::to_string(loop)}, ogg, error))
        << error;
    std::ofstream(dir / "loop.ogg", std::ios::binary)
        .write(reinterpret_cast<const char*>(ogg.data()), static_cast<std::streamsize>(ogg.size()));

    LoopbackMix mix;
    ASSERT_TRUE(mix.opened());
    MusicPlayer music;
    music.setTracks({(dir / "loop.ogg").string()});
    music.start(false);
    music.select(0);
    const std::size_t start = frameAt(mix.now());
    play(music, mix, 4.0);
    const Recording& rec = mix.recording();
    // From the fade's end to the first seam, then around each seam.
    const std::size_t firstSeam = start + edge + loop;
    for (int c = 0; c < 2; ++c) {
        const double own = largestStep(rec, c, start + frameAt(1.1), firstSeam - 2048);
        for (std::size_t seam = firstSeam; seam + 2048 < rec.frames(); seam += loop) {
            EXPECT_LE(largestStep(rec, c, seam - 2048, seam + 2048), own * 1.0001)
                << "channel " << c << ", seam at frame " << seam;
        }
    }
    fs::remove_all(dir);
}

TEST(MusicRecord, ABadTrackIsSilenceAndOneWarningNamingIt) {
    const fs::path dir = fs::temp_directory_path() / ("kestrava-bad-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ifstream in(kTracks[1], std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(in), {}};
    std::ofstream(dir / "empty.ogg");
    std::ofstream(dir / "cut.ogg", std::ios::binary) << whole.substr(0, whole.size() / 3);
    std::ofstream(dir / "text.ogg") << "[sound]\nvolume = 0.5\n";
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"missing.ogg", "it cannot be read"},
        {"empty.ogg", "the file is empty"},
        {"cut.ogg", "the file is cut short"},
        {"text.ogg", "not an Ogg Vorbis stream of one or two channels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        LoopbackMix mix;
        ASSERT_TRUE(mix.opened());
        MusicPlayer music;
        const std::string path = (dir / c.file).string();
        music.setTracks({path, kTracks[1]});
        music.start(false);
        ::testing::internal::CaptureStderr();
        // Chosen, left and chosen again: one warning all the same.
        music.select(0);
        play(music, mix, 0.5);
        music.select(1);
        play(music, mix, 0.1);
        music.select(0);
        play(music, mix, 1.5);
        const std::string warnings = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(warnings,
                  "kestrava: " + path + ": " + c.reason + "; that sky plays without music\n");
        const Recording& rec = mix.recording();
        float loudest = 0.0f;
        for (std::size_t i = 0; i < frameAt(0.5); ++i) {
            loudest = std::max(loudest, rec.peak(i));
        }
        EXPECT_LT(loudest, 1e-4f) << "silence for the bad track";
        loudest = 0.0f;
        for (std::size_t i = rec.frames() - frameAt(0.3); i < rec.frames(); ++i) {
            loudest = std::max(loudest, rec.peak(i));
        }
        EXPECT_LT(loudest, 1e-4f) << "silence again once the good track faded out";
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace kestrava
