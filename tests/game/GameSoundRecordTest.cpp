// The game's sounds as the player hears them, mixed by OpenAL Soft's own
// mixer on demand (a loopback device): a press of Z gives the shot, a kill
// and the E key each give the longer blast, each at the moment it happens;
// after M nothing more is heard. The real controls and tick drive the
// audio's own sound player. Time passes only in the mix, so each sound's
// onset can be judged to the frame.
#include "GameWorld.h"
#include "MixRecording.h"

#include "audio/Audio.h"
#include "game/Controls.h"
#include "game/Tick.h"

namespace kestrava::testing {
namespace {

using GameSound = GameWorld;

TEST_F(GameSound, PressesAndKillsSoundWhenTheyHappenAndMuteSilencesThem) {
    LoopbackMix mix;
    ASSERT_TRUE(mix.opened()) << "OpenAL has no loopback device";
    // On the mix's context: the audio's own device is never started.
    Audio audio;
    SoundPlayer& player = audio.effects();
    player.init();
    player.loadOgg(Sound::Shot, std::string(KESTRAVA_DATA_DIR) + "ELSHOT.ogg");
    player.loadOgg(Sound::Blast, std::string(KESTRAVA_DATA_DIR) + "BLAST.ogg");
    ASSERT_FALSE(player.pcm(Sound::Blast).empty());

    holdSpawns();
    s.enemies.spawn(Vec3(0.0, 5.0, 56.0)); // on the missile's path
    // The world ticks with a tick's worth of mix after each tick, as it
    // would in play, so a sound heard a tick late begins 30 ms late.
    constexpr double kTick = kTickMs / 1000.0;
    constexpr int kGap = 43; // 1.3 s of ticks between the sounds
    const auto play = [&](int ticks) {
        for (int i = 0; i < ticks; ++i) {
            tickWorld();
            mix.render(kTick);
        }
    };
    // Where in the mix each event happened.
    std::vector<double> events;
    mix.render(0.3);
    events.push_back(mix.now());
    onKeyDown('z');
    // No tick until the shot has faded: the missile waits, then hits within
    // a few ticks. The sound a tick starts begins where the mix stood then.
    mix.render(1.0);
    for (int i = 0; i < 100 && s.kills == 0; ++i) {
        events.resize(1);
        events.push_back(mix.now());
        play(1);
    }
    ASSERT_EQ(s.kills, 1u);
    play(kGap);
    events.push_back(mix.now());
    onKeyDown('e');
    play(kGap);
    onKeyDown('m');
    onKeyDown('z');
    onKeyDown('e');
    play(kGap);

    const auto bursts = findBursts(mix.recording(), 0.005f, 0.15);
    ASSERT_EQ(bursts.size(), 3u) << "the shot, the kill's blast, the E blast, then silence";
    // Each heard within a few milliseconds of its event, well inside a tick:
    // the first frames of a sound are quieter than the level that counts.
    for (std::size_t i = 0; i < bursts.size(); ++i) {
        EXPECT_NEAR(bursts[i].start, events[i], 0.01) << "sound " << i;
    }
    EXPECT_LT(bursts[0].length, 0.5) << "a shot";
    EXPECT_GT(bursts[1].length, 0.6) << "a blast";
    EXPECT_GT(bursts[2].length, 0.6) << "a blast";
}

} // namespace
} // namespace kestrava::testing
