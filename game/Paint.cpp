// The shell's paint call: the game state as it stands now, written into the
// frame's plain records (render/FrameView.h) and handed to the renderer.
// Every placement is worked out here from the one camera offset of this
// frame, so a zoom between two ticks moves everything at once. It writes
// nothing into the game state.
#include "game/Paint.h"

#include "assets/AssetStore.h"
#include "game/ControlsTable.h"
#include "game/FireGlows.h"
#include "game/GameState.h"
#include "game/OptionRows.h"
#include "game/ShipModel.h"
#include "math/Transforms.h"
#include "render/Frame.h"

#include <vector>

namespace kestrava {

namespace {

void fillEntities(const GameState& game, FrameView& view) {
    view.missiles.mesh = game.missiles.mesh;
    view.missiles.transforms.clear();
    for (const Missile& m : game.missiles.missiles()) {
        // Turned by the firing rotation first, then placed.
        view.missiles.transforms.push_back(translation(sceneOffset(game.cameraOffset, m.position)) *
                                           m.rotation);
    }
    view.enemies.mesh = game.enemies.mesh;
    view.enemies.transforms.clear();
    for (const Enemy& e : game.enemies.enemies()) {
        view.enemies.transforms.push_back(translation(sceneOffset(game.cameraOffset, e.position)));
    }
    const AssetStore* store = AssetStore::instance();
    view.blastMesh = store ? store->mesh("splosion1.obj") : nullptr;
    view.blasts.clear();
    for (const Explosion& blast : game.explosions) {
        view.blasts.push_back(
            {sceneOffset(game.cameraOffset, blast.position()), blast.shownPercent(), blast.age()});
    }
}

void fillGlows(const GameState& game, FrameView& view) {
    view.glows.discs.clear();
    view.glows.streaks.clear();
    addMissileExhausts(game.missiles, game.cameraOffset, game.ship.position, view.glows);
    addBlastGlows(game.explosions, game.cameraOffset, view.glows);
    if (view.ship && game.showFires != 0) {
        const bool turning = !game.paused && (game.pitchDownHeld || game.turnLeftHeld ||
                                              game.pitchUpHeld || game.turnRightHeld);
        addEnginePlumes(*view.ship, view.shipAt, game.ship.rotation,
                        static_cast<float>(game.tickCount), turning, view.glows);
    }
    const BlastLight light = brightestBlastLight(game.explosions, game.cameraOffset);
    view.blastLightAt = light.at;
    view.blastLightStrength = light.strength;
}

// Filled again every frame; kept so that its strings keep their room.
std::vector<OptionRowView> frameOptionRows;

void fillOptionRows() {
    const std::span<Option> rows = optionRows();
    frameOptionRows.resize(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        frameOptionRows[i].caption = rows[i].caption();
        frameOptionRows[i].value = rows[i].valueText();
        frameOptionRows[i].knobX = rows[i].knobX();
    }
}

void fillHud(const GameState& game, HudView& hud) {
    hud.score = game.score;
    hud.best = game.bestScore;
    hud.paused = game.paused;
    hud.panelVisible = game.panelVisible;
    if (game.panelVisible) {
        fillOptionRows();
    }
    hud.optionRows = frameOptionRows;
    hud.panelRow = game.panelRow;
    hud.notice = game.noticeTicks > 0 ? game.notice : std::string();
    hud.controls = game.controlsShown ? controlsTable() : std::span<const ControlsRow>();
}

// Filled again every frame; kept so that its lists keep their room.
FrameView frameView;

} // namespace

void fillFrameView(const GameState& game, FrameView& view) {
    view.viewRotation = game.viewRotation;
    view.ship = playerShipMesh(game.playerModel);
    view.shipAt = sceneOffset(game.cameraOffset, game.ship.position);
    view.shipRotation = game.ship.rotation;
    view.showFires = game.showFires;
    view.tickCount = static_cast<float>(game.tickCount);
    view.sky = game.sky;
    fillEntities(game, view);
    fillGlows(game, view);
    fillHud(game, view.hud);
}

void paintFrame(double width, double height) {
    const GameState& game = gameState();
    if (!game.started) {
        return;
    }
    fillFrameView(game, frameView);
    renderFrame(width, height, frameView);
}

} // namespace kestrava
