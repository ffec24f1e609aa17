// Which fields of the game the replay checksum sees. Every field that decides
// the world's future must move the sum, or a replay that went another way
// would pass; the view and what the shell keeps must not, or watching a
// replay (turning, zooming) would fail it. A field added to GameState or
// PlayerShip fails the count below until it is put in one of the two tables.
#include "GameWorld.h"

#include "game/WorldChecksum.h"
#include "math/Transforms.h"

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <utility>

namespace kestrava::testing {
namespace {

// Converts to any member's type, so braced initialisation with N of them
// compiles exactly when the aggregate has at least N fields.
struct AnyField {
    template <class T> operator T() const;
};

template <class T, std::size_t... I> constexpr bool bracesTake(std::index_sequence<I...>) {
    return requires {
        T{(void(I), AnyField{})...};
    };
}

template <class T, std::size_t N = 1> constexpr std::size_t fieldCount() {
    if constexpr (bracesTake<T>(std::make_index_sequence<N>())) {
        return fieldCount<T, N + 1>();
    } else {
        return N - 1;
    }
}

struct FieldCase {
    const char* field;
    std::function<void(GameState&)> change;
};

// One change of each field that decides what the world does next.
const FieldCase kWorld[] = {
    {"score", [](GameState& s) { s.score += 10; }},
    {"tickCount", [](GameState& s) { ++s.tickCount; }},
    {"paused", [](GameState& s) { s.paused = !s.paused; }},
    {"pitchDownHeld", [](GameState& s) { s.pitchDownHeld = true; }},
    {"turnLeftHeld", [](GameState& s) { s.turnLeftHeld = true; }},
    {"pitchUpHeld", [](GameState& s) { s.pitchUpHeld = true; }},
    {"turnRightHeld", [](GameState& s) { s.turnRightHeld = true; }},
    {"spawnCountdown", [](GameState& s) { s.spawnCountdown += 1.0f; }},
    {"spawnRate", [](GameState& s) { s.spawnRate = 0.75f; }},
    {"ship", [](GameState& s) { s.ship.position.x += 1.0; }},
    {"ship", [](GameState& s) { s.ship.angles.y += 1.0; }},
    {"enemies", [](GameState& s) { s.enemies.spawn(Vec3(0, 0, 120)); }},
    {"missiles", [](GameState& s) { s.missiles.fire(Vec3(0, 0, 10), Vec3(), Mat4()); }},
    {"explosions", [](GameState& s) { s.explosions.emplace_back().start(Vec3(1, 2, 3)); }},
    {"kills", [](GameState& s) { s.kills += 1; }},
    {"controlsShown", [](GameState& s) { s.controlsShown = !s.controlsShown; }},
    {"pausedBeforeControls", [](GameState& s) { s.pausedBeforeControls = true; }},
};

// The view, the options that change only looks, and what the shell and the
// screen keep: a watcher may change all of these without changing the game.
const FieldCase kAside[] = {
    {"started", [](GameState& s) { s.started = true; }},
    {"bestScore", [](GameState& s) { s.bestScore = 990; }},
    {"panelVisible", [](GameState& s) { s.panelVisible = true; }},
    {"sky", [](GameState& s) { s.sky = 2; }},
    {"showFires", [](GameState& s) { s.showFires = 1; }},
    {"playerModel", [](GameState& s) { s.playerModel = 2; }},
    {"cameraOffset", [](GameState& s) { s.cameraOffset.z -= 5.0; }},
    {"viewRotation", [](GameState& s) { s.viewRotation = rotationDegrees(30.0, 'y'); }},
    {"pointer", [](GameState& s) { s.pointer.rightDrag = true; }},
    {"sound", [](GameState& s) { s.sound.toggleMute(); }},
    {"music", [](GameState& s) { s.music.quieter(); }},
    {"panelRow", [](GameState& s) { s.panelRow = 2; }},
    {"knobsFollowInput", [](GameState& s) { s.knobsFollowInput = false; }},
    {"notice", [](GameState& s) { s.notice = "Volume 50%"; }},
    {"noticeTicks", [](GameState& s) { s.noticeTicks = 40; }},
};

using WorldChecksum = GameWorld;

TEST_F(WorldChecksum, EveryWorldFieldMovesTheSumAndNothingElseDoes) {
    const std::uint64_t before = worldChecksum(s);
    for (const FieldCase& c : kWorld) {
        SetUp();
        c.change(s);
        EXPECT_NE(worldChecksum(s), before) << c.field << " is left out of the sum";
    }
    for (const FieldCase& c : kAside) {
        SetUp();
        c.change(s);
        EXPECT_EQ(worldChecksum(s), before) << c.field << " is in the sum";
    }
    SetUp();
    (void)randomInt(0, 10);
    EXPECT_NE(worldChecksum(s), before) << "where the random sequence stands is left out";
}

TEST_F(WorldChecksum, EveryFieldIsInOneOfTheTables) {
    std::set<std::string> named;
    for (const FieldCase& c : kWorld) {
        named.insert(c.field);
    }
    for (const FieldCase& c : kAside) {
        named.insert(c.field);
    }
    EXPECT_EQ(named.size(), fieldCount<GameState>())
        << "GameState has a field neither table names: say whether it is the world's";
    // The ship's position and angles are in the sum; its rotation is made
    // from the angles each tick.
    EXPECT_EQ(fieldCount<PlayerShip>(), 3u) << "PlayerShip has a new field: put it in a table";
}

} // namespace
} // namespace kestrava::testing
