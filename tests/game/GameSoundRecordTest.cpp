// The game's sounds as the player hears them, recorded by OpenAL Soft's wave
// writer: a press of Z gives the shot, a kill and the E key each give the
// longer blast, each at the moment it happens; after M nothing more is heard.
// The real controls and tick drive the store's own sound player. Its own
// binary, because the writer is chosen before the first device opens.
#include "GameWorld.h"
#include "WaveRecording.h"

#include "assets/AssetStore.h"
#include "game/Controls.h"

#include <chrono>
#include <thread>

#include <unistd.h>

namespace kestrava::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using GameSound = GameWorld;

TEST_F(GameSound, PressesAndKillsSoundWhenTheyHappenAndMuteSilencesThem) {
    const fs::path dir =
        fs::temp_directory_path() / ("kestrava-game-sound-" + std::to_string(getpid()));
    const fs::path wav = recordMixInto(dir);
    SoundPlayer& player = *AssetStore::instance()->soundPlayer();
    player.init();
    player.loadOgg(std::string(KESTRAVA_DATA_DIR) + "ELSHOT.ogg");
    player.loadOgg(Sound::Blast, std::string(KESTRAVA_DATA_DIR) + "BLAST.ogg");
    ASSERT_FALSE(player.pcm(Sound::Blast).empty());

    holdSpawns();
    s.enemies.spawn(Vec3(0.0, 5.0, 56.0)); // on the missile's path
    const auto start = Clock::now();
    const auto at = [&](double seconds) {
        std::this_thread::sleep_until(
            start + std::chrono::milliseconds(static_cast<int>(seconds * 1000.0)));
    };
    at(0.3);
    onKeyDown('z');
    // No tick until then: the missile waits, and the kill lands at once.
    at(1.3);
    for (int i = 0; i < 100 && s.kills == 0; ++i) {
        tickWorld();
    }
    ASSERT_EQ(s.kills, 1u);
    at(2.6);
    onKeyDown('e');
    at(3.9);
    onKeyDown('m');
    onKeyDown('z');
    onKeyDown('e');
    at(5.2);

    // Read while the device still writes: what it holds so far is enough.
    Recording rec;
    ASSERT_TRUE(readWav(wav, rec));
    const auto bursts = findBursts(rec, 0.005f, 0.15);
    ASSERT_EQ(bursts.size(), 3u) << "the shot, the kill's blast, the E blast, then silence";
    // Onsets as far apart as the events, give or take the mixer's late wakes.
    EXPECT_NEAR(bursts[1].start - bursts[0].start, 1.0, 0.2);
    EXPECT_NEAR(bursts[2].start - bursts[0].start, 2.3, 0.2);
    EXPECT_LT(bursts[0].length, 0.5) << "a shot";
    EXPECT_GT(bursts[1].length, 0.6) << "a blast";
    EXPECT_GT(bursts[2].length, 0.6) << "a blast";
    fs::remove_all(dir);
}

} // namespace
} // namespace kestrava::testing
