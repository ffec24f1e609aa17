// The sky's draw with one cube map: the program built for a single map when
// it built, the two-map one with a weight of 0 otherwise.
#include "render/SkyDraw.h"

#include "assets/AssetStore.h"
#include "mesh/Mesh.h"

namespace kestrava {

bool skyIsDrawable(Skybox& sky, int choice) {
    const Texture* map = sky.finishCubeMap(choice);
    AssetStore* store = AssetStore::instance();
    return store && sky.mesh && sky.mesh->isLoaded() && map && map->glName() != 0 &&
           store->cubeMapProgram()->usable();
}

void drawSky(const Skybox& sky, int choice) {
    AssetStore* store = AssetStore::instance();
    const Texture* map = sky.cubeMap(choice);
    if (store == nullptr || sky.mesh == nullptr || map == nullptr || map->glName() == 0) {
        return;
    }
    // llvmpipe runs both sides of a branch, so a second look-up in the
    // program would cost every sky pixel even with a weight of 0.
    ShaderProgram* program =
        store->oneSkyProgram()->usable() ? store->oneSkyProgram() : store->cubeMapProgram();
    if (!store->useProgram(program)) {
        return;
    }
    // Both slots get the same map and the weight stays 0: a change of
    // background shows at once, without a blend.
    sky.mesh->drawSkyTransition(map->glName(), map->glName(), 0.0f, program->skyInputs());
}

} // namespace kestrava
