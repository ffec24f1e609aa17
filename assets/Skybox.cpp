// The sky's set-up and its cube map by choice. A missing sky mesh or cube
// map leaves a null pointer.
#include "assets/Skybox.h"

#include "assets/AssetStore.h"

namespace kestrava {

void Skybox::setup() {
    AssetStore* store = AssetStore::instance();
    if (store == nullptr) {
        return;
    }
    mesh = store->mesh("envCube.obj");
    cubeMaps = {store->texture("stormy"), store->texture("hills"), store->texture("mars")};
    lateCubeMaps = &store->lateCubeMaps();
}

Texture* Skybox::cubeMap(int sky) const {
    if (sky < 0 || sky >= static_cast<int>(cubeMaps.size())) {
        return nullptr;
    }
    return cubeMaps[static_cast<std::size_t>(sky)];
}

Texture* Skybox::finishCubeMap(int sky) {
    Texture* map = cubeMap(sky);
    if (map != nullptr && lateCubeMaps != nullptr && lateCubeMaps->pending(map)) {
        lateCubeMaps->finish(map);
    }
    return map;
}

} // namespace kestrava
