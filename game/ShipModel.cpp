// The player-model table, looked up in the asset store.
#include "game/ShipModel.h"

#include "assets/AssetStore.h"

namespace kestrava {

Mesh* playerShipMesh(int playerModel) {
    const AssetStore* store = AssetStore::instance();
    if (!store) {
        return nullptr;
    }
    if (playerModel == 0) {
        return store->mesh("spaceship.obj");
    }
    if (playerModel == 1) {
        return store->mesh("spaceship3.obj");
    }
    return nullptr;
}

} // namespace kestrava
