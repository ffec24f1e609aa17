// The sky's draw with one cube map: the program built for a single map when
// it built, the two-map one with a weight of 0 otherwise.
#include "render/SkyDraw.h"

#include "assets/AssetStore.h"
#include "mesh/MeshDraw.h"
#include "render/GlState.h"

namespace kestrava {

bool skyIsDrawable(Skybox& sky, int choice) {
    const Texture* map = sky.finishCubeMap(choice);
    AssetStore* store = AssetStore::instance();
    return store && sky.mesh && sky.mesh->isLoaded() && map && map->glName() != 0 &&
           store->cubeMapProgram()->usable();
}

const ShaderProgram* skyProgram() {
    AssetStore* store = AssetStore::instance();
    if (store == nullptr) {
        return nullptr;
    }
    // llvmpipe runs both sides of a branch, so a second look-up in the
    // program would cost every sky pixel even with a weight of 0.
    return store->oneSkyProgram()->usable() ? store->oneSkyProgram() : store->cubeMapProgram();
}

void drawSky(const Skybox& sky, int choice) {
    const Texture* map = sky.cubeMap(choice);
    const ShaderProgram* program = programInUse();
    if (program == nullptr || sky.mesh == nullptr || map == nullptr || map->glName() == 0) {
        return;
    }
    // Both slots get the same map and the weight stays 0: a change of
    // background shows at once, without a blend.
    drawSkyTransition(*sky.mesh, map->glName(), map->glName(), 0.0f, program->skyInputs());
}

} // namespace kestrava
