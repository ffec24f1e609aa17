// The headless start registers what the windowed start-up does that the
// rules meet, so random draws and collisions match. Only the enemy's shape
// matters to the rules (its box is the hit box); the other meshes only draw.
#include "replay/ReplayCheck.h"

#include "assets/AssetStore.h"
#include "game/GameState.h"
#include "game/Startup.h"
#include "replay/WorldStep.h"

namespace kestrava {

void startWorldWithoutWindow(const std::string& dataDirectory, unsigned seed) {
    AssetStore* store = AssetStore::instance();
    store->releaseAll();
    gameState() = GameState{};
    store->setDataDirectory(dataDirectory);
    store->addShape("enemy2.obj", MeshLoadFlags{true, false, false});
    startWorld(seed);
}

ReplayPlayer::Status playToEnd(ReplayPlayer& player) {
    player.applyStart();
    while (stepWorld(&player, nullptr)) {
    }
    return player.status();
}

} // namespace kestrava
