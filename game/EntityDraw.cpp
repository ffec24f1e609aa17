// The entities' shared draw call; the inputs come from the asset store, which
// knows the program in use. No GL of its own: the mesh makes the calls.
#include "game/EntityDraw.h"

#include "assets/AssetStore.h"
#include "mesh/Mesh.h"

namespace kestrava {

void drawEntityMesh(const Mesh* mesh, std::size_t count) {
    AssetStore* store = AssetStore::instance();
    if (!mesh || !store) {
        return;
    }
    mesh->drawReflective(static_cast<int>(count), store->smallMeshDrawInputs());
}

} // namespace kestrava
