// The shell's paint call: the size bookkeeping, then the game state handed
// to the frame renderer as a FrameView. The entities join once they can draw.
#include "game/Paint.h"

#include "game/GameState.h"
#include "render/Frame.h"

namespace kestrava {

void paintFrame(double width, double height) {
    GameState& game = gameState();
    if (!game.pointer.frameReady) {
        return;
    }
    game.pointer.viewWidth = width;
    game.pointer.viewHeight = height;
    FrameView view;
    view.viewRotation = game.viewRotation;
    view.cameraOffset = game.cameraOffset;
    view.shipPosition = game.ship.position;
    view.shipRotation = game.ship.rotation;
    view.playerModel = game.playerModel;
    view.showFires = game.showFires;
    view.tickCount = game.tickCount;
    view.hud = {game.score, game.paused, game.panelVisible};
    renderFrame(width, height, view);
}

} // namespace kestrava
