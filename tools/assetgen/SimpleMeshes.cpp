// The sky cube and the fireball sphere, and the list of every mesh.
#include "tools/assetgen/MeshCatalog.h"
#include "tools/assetgen/Surfaces.h"

namespace kestrava::assetgen {

MeshModel buildEnvCube() {
    MeshModel m;
    m.fileName = "envCube.obj";
    MeshGroup& g = m.addGroup("sky", "SkyCube");
    constexpr double h = 500.0;
    for (int axis = 0; axis < 3; ++axis) {
        for (double sign : {-1.0, 1.0}) {
            std::vector<V3> face;
            for (auto [a, b] : {std::pair{-1.0, -1.0}, {1.0, -1.0}, {1.0, 1.0}, {-1.0, 1.0}}) {
                double c[3];
                c[axis] = sign * h;
                c[(axis + 1) % 3] = a * h;
                c[(axis + 2) % 3] = b * h;
                face.push_back({c[0], c[1], c[2]});
            }
            // Oriented away from a point beyond the face: normals point at
            // the viewer in the middle of the cube.
            double out[3] = {0.0, 0.0, 0.0};
            out[axis] = sign * 3.0 * h;
            addFlatFace(g, face, {out[0], out[1], out[2]}, 0.5 / h);
        }
    }
    return m;
}

MeshModel buildFireball() {
    MeshModel m;
    m.fileName = "fireball.obj";
    addSmoothGrid(m.addGroup("fireball", "FireBall"), ellipsoid({}, {2.0, 2.0, 2.0}, 16, 24),
                  Facing::Outward);
    return m;
}

std::vector<MeshModel> buildAllMeshes() {
    std::vector<MeshModel> all;
    all.push_back(buildMissile());
    all.push_back(buildSpaceship());
    all.push_back(buildSpaceship3());
    all.push_back(buildEnemy());
    all.push_back(buildExplosion(false));
    all.push_back(buildExplosion(true));
    all.push_back(buildEnvCube());
    all.push_back(buildFireball());
    return all;
}

} // namespace kestrava::assetgen
