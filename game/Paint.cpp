// The shell's paint call: the game state handed
// to the frame renderer as a FrameView, entities drawn through a callback so
// that render/ never sees the game's types. It writes nothing into the
// game state.
#include "game/Paint.h"

#include "game/ControlsTable.h"
#include "game/FireGlows.h"
#include "game/GameState.h"
#include "game/ShipModel.h"
#include "math/Transforms.h"
#include "render/Frame.h"
#include "render/FramePasses.h"

namespace kestrava {

namespace {

// Called inside the scene pass with the deform program in use and the view
// rotation on the modelview stack.
void drawEntities() {
    GameState& game = gameState();
    game.missiles.draw();
    endFramePass(FramePass::Missiles);
    game.enemies.draw();
    endFramePass(FramePass::Enemies);
}

// The same, after the sky, blending additively.
void drawBlasts() {
    GameState& game = gameState();
    for (const Explosion& explosion : game.explosions) {
        pushTranslation(sceneOffset(game.cameraOffset, explosion.position()));
        explosion.draw();
        popTranslation();
    }
}

// Filled again every frame; kept so that its lists keep their room.
Glows frameGlows;

} // namespace

void paintFrame(double width, double height) {
    GameState& game = gameState();
    if (!game.pointer.frameReady) {
        return;
    }
    FrameView view;
    view.viewRotation = game.viewRotation;
    view.cameraOffset = game.cameraOffset;
    view.shipPosition = game.ship.position;
    view.shipRotation = game.ship.rotation;
    view.ship = playerShipMesh(game.playerModel);
    view.showFires = game.showFires;
    view.tickCount = game.tickCount;
    view.hud.score = game.score;
    view.hud.best = game.bestScore;
    view.hud.paused = game.paused;
    view.hud.panelVisible = game.panelVisible;
    view.hud.panelRow = game.panelRow;
    if (game.noticeTicks > 0) {
        view.hud.notice = game.notice;
    }
    if (game.controlsShown) {
        view.hud.controls = controlsTable();
    }
    view.drawEntities = drawEntities;
    view.drawBlended = drawBlasts;
    frameGlows.discs.clear();
    frameGlows.streaks.clear();
    addMissileExhausts(game.missiles, game.cameraOffset, game.ship.position, frameGlows);
    addBlastGlows(game.explosions, game.cameraOffset, frameGlows);
    if (view.ship && game.showFires != 0) {
        const bool turning =
            !game.paused && (game.keyIHeld || game.keyJHeld || game.keyKHeld || game.keyLHeld);
        addEnginePlumes(*view.ship, sceneOffset(game.cameraOffset, game.ship.position),
                        game.ship.rotation, game.tickCount, turning, frameGlows);
    }
    view.glows = &frameGlows;
    const BlastLight light = brightestBlastLight(game.explosions, game.cameraOffset);
    view.blastLightAt = light.at;
    view.blastLightStrength = light.strength;
    renderFrame(width, height, view);
}

} // namespace kestrava
