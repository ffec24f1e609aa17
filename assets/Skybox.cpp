// The sky's set-up and draw. A missing sky mesh or cube map (lookups give
// null) draws no sky; the rest of the frame goes on without it.
#include "assets/Skybox.h"

#include "assets/AssetStore.h"
#include "mesh/Mesh.h"

namespace kestrava {

void Skybox::setup() {
    AssetStore* store = AssetStore::instance();
    if (store == nullptr) {
        return;
    }
    mesh = store->mesh("envCube.obj");
    cubeMaps = {store->texture("stormy"), store->texture("hills"), store->texture("mars")};
    lateCubeMaps = &store->lateCubeMaps();
    store->addChoiceOption("skybox", "Skybox background", &background, 0, kSkyCount - 1);
}

Texture* Skybox::currentCubeMap() const {
    if (background < 0 || background >= static_cast<int>(cubeMaps.size())) {
        return nullptr;
    }
    return cubeMaps[static_cast<std::size_t>(background)];
}

Texture* Skybox::finishCurrentCubeMap() {
    Texture* map = currentCubeMap();
    if (map != nullptr && lateCubeMaps != nullptr && lateCubeMaps->pending(map)) {
        lateCubeMaps->finish(map);
    }
    return map;
}

void Skybox::draw() {
    AssetStore* store = AssetStore::instance();
    const Texture* cubeMap = currentCubeMap();
    if (store == nullptr || mesh == nullptr || cubeMap == nullptr || cubeMap->glName() == 0) {
        return;
    }
    // llvmpipe runs both sides of a branch, so a second look-up in the
    // program would cost every sky pixel even with a weight of 0.
    ShaderProgram* program = transition > 0.0f || !store->oneSkyProgram()->usable()
                                 ? store->cubeMapProgram()
                                 : store->oneSkyProgram();
    if (!store->useProgram(program)) {
        return;
    }
    // Both slots get the same map and the weight stays 0: a change of
    // background shows at once, without a blend.
    mesh->drawSkyTransition(cubeMap->glName(), cubeMap->glName(), transition, program->skyInputs());
}

} // namespace kestrava
