// The sounds really play: OpenAL Soft's own mixer renders the mix on demand
// (a loopback device), and the recording must hold the shot as one burst
// about as long as the decoded sound, two quick shots overlapping (twice the
// level while both play), a blast on the left louder in the left channel, a
// far blast softer, and nothing at all at gain 0. Time passes only in the
// mix, so every sound starts at the frame the test chose.
#include "audio/SoundPlayer.h"

#include "MixRecording.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace kestrava {
namespace {

using testing::LoopbackMix;
using testing::Recording;

bool anyPlaying(const SoundPlayer& player) {
    for (ALuint source : player.sources()) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) {
            return true;
        }
    }
    return false;
}

// 0.4 s of a constant level at 22050 Hz: two of them overlapping add up
// exactly, whatever their phase.
std::vector<unsigned char> steadyClip() {
    std::vector<unsigned char> pcm;
    const std::int16_t level = 8192; // a quarter of full scale
    for (int i = 0; i < 22050 * 4 / 10; ++i) {
        pcm.push_back(static_cast<unsigned char>(level & 0xFF));
        pcm.push_back(static_cast<unsigned char>(level >> 8));
    }
    return pcm;
}

// A fresh device records `play` from 200 ms in until every source has
// stopped and 200 ms more; `play` mixes whatever time it lets pass.
Recording record(const std::function<void(SoundPlayer&, LoopbackMix&)>& play) {
    LoopbackMix mix;
    EXPECT_TRUE(mix.opened()) << "OpenAL has no loopback device";
    SoundPlayer player;
    player.init();
    player.loadOgg(Sound::Shot, std::string(KESTRAVA_DATA_DIR) + "ELSHOT.ogg");
    player.loadOgg(Sound::Blast, std::string(KESTRAVA_DATA_DIR) + "BLAST.ogg");
    mix.render(0.2);
    play(player, mix);
    for (int i = 0; i < 500 && anyPlaying(player); ++i) {
        mix.render(0.01);
    }
    EXPECT_FALSE(anyPlaying(player));
    mix.render(0.2);
    return mix.recording();
}

TEST(SoundRecord, TheShotIsHeardInTheMix) {
    double seconds = 0.0;
    const Recording rec = record([&](SoundPlayer& player, LoopbackMix&) {
        ASSERT_FALSE(player.pcm(Sound::Shot).empty());
        seconds = static_cast<double>(player.pcm(Sound::Shot).size()) / 2.0 /
                  player.frequency(Sound::Shot);
        player.playShot();
    });
    ASSERT_GT(rec.frames(), 0u);
    const auto bursts = testing::findBursts(rec, 0.01f, 0.1);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_NEAR(bursts[0].start, 0.2, 0.01) << "heard when played";
    EXPECT_GT(bursts[0].length, 0.5 * seconds);
    EXPECT_LT(bursts[0].length, 1.1 * seconds);
}

TEST(SoundRecord, QuickShotsOverlapInsteadOfCuttingEachOtherOff) {
    const Recording rec = record([](SoundPlayer& player, LoopbackMix& mix) {
        player.loadPcm(Sound::Shot, steadyClip(), AL_FORMAT_MONO16, 22050);
        player.playShot();
        mix.render(0.2);
        player.playShot();
    });
    const auto bursts = testing::findBursts(rec, 0.01f, 0.1);
    ASSERT_EQ(bursts.size(), 1u);
    const auto at = [&](double seconds) {
        return static_cast<std::size_t>((bursts[0].start + seconds) * rec.rate);
    };
    // One shot alone in its first 150 ms, both from 250 to 350 ms (the second
    // started at 200 ms), the second alone at the end.
    const double one = rec.rms(0, at(0.03), at(0.15));
    const double both = rec.rms(0, at(0.26), at(0.34));
    ASSERT_GT(one, 0.01);
    EXPECT_GT(both, 1.6 * one) << "the first shot was cut off";
    EXPECT_GT(bursts[0].length, 0.5) << "the second plays to its end";
}

TEST(SoundRecord, BlastsSoundFromTheirSideAndSofterFarAway) {
    // (x, z) of each blast, 1.2 s apart so they do not overlap.
    const std::pair<double, double> places[] = {{-30.0, -20.0}, {30.0, -20.0}, {0.0, -80.0}};
    const Recording rec = record([&](SoundPlayer& player, LoopbackMix& mix) {
        for (const auto& [x, z] : places) {
            player.playBlast(x, 0.0, z);
            mix.render(1.2);
        }
    });
    ASSERT_EQ(rec.channels, 2);
    const auto bursts = testing::findBursts(rec, 0.003f, 0.1);
    ASSERT_EQ(bursts.size(), 3u);
    std::vector<std::pair<double, double>> levels; // (left, right)
    for (const testing::Burst& b : bursts) {
        const auto from = static_cast<std::size_t>(b.start * rec.rate);
        const auto to = static_cast<std::size_t>((b.start + b.length) * rec.rate);
        levels.emplace_back(rec.rms(0, from, to), rec.rms(1, from, to));
    }
    EXPECT_GT(levels[0].first, 1.5 * levels[0].second) << "a blast on the left";
    EXPECT_GT(levels[1].second, 1.5 * levels[1].first) << "a blast on the right";
    const double near = levels[0].first + levels[0].second;
    const double far = levels[2].first + levels[2].second;
    EXPECT_LT(far, 0.6 * near) << "four times as far";
}

TEST(SoundRecord, GainZeroWritesSilence) {
    const Recording rec = record([](SoundPlayer& player, LoopbackMix&) {
        player.setGain(0.0f);
        player.playShot();
        player.playBlast(0.0, 0.0, -20.0);
    });
    ASSERT_GT(rec.frames(), 0u);
    float loudest = 0.0f;
    for (std::size_t i = 0; i < rec.frames(); ++i) {
        loudest = std::max(loudest, rec.peak(i));
    }
    EXPECT_LT(loudest, 1e-4f);
}

} // namespace
} // namespace kestrava
