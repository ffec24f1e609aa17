// The enemy: a lens-shaped saucer with two claws reaching forward (+z, the
// way it flies), a glass eye between them and swept vanes at the back. Its
// box is its hit box, so nothing thin sticks far out.
#include "tools/assetgen/MeshCatalog.h"
#include "tools/assetgen/ShipParts.h"
#include "tools/assetgen/Surfaces.h"

namespace kestrava::assetgen {

MeshModel buildEnemy() {
    MeshModel m;
    m.fileName = "enemy2.obj";
    MeshGroup& hull = m.addGroup("hull", "MetalHull");
    addSmoothGrid(hull,
                  lathe({0.0, 0.0, 0.0}, {0.0, 1.0, 0.0},
                        {{1.05, 0.0},
                         {0.95, 0.7},
                         {0.6, 1.7},
                         {0.16, 2.3},
                         {-0.16, 2.3},
                         {-0.55, 1.8},
                         {-0.8, 0.9},
                         {-0.85, 0.0}},
                        16),
                  Facing::Outward);
    // A raised turret ring on top.
    addSmoothGrid(hull, dome({0.0, 0.8, -0.3}, {0.85, 0.75, 0.85}, 3, 12), Facing::Outward);
    for (double side : {-1.0, 1.0}) {
        addPlate(hull,
                 {{1.2 * side, 0.05, -1.4},
                  {3.6 * side, -0.7, -2.5},
                  {3.6 * side, -0.7, -3.1},
                  {1.0 * side, 0.0, -2.1}},
                 {0.2, 0.08, 0.08, 0.2}, {0.3 * side, 1.0, 0.0});
    }
    addPlate(hull, {{0.0, 0.8, -1.0}, {0.0, 2.0, -2.6}, {0.0, 2.0, -3.1}, {0.0, 0.4, -2.2}},
             {0.18, 0.08, 0.08, 0.18}, {1.0, 0.0, 0.0});
    MeshGroup& claws = m.addGroup("claws", "MetalClaw");
    for (double side : {-1.0, 1.0}) {
        std::vector<V3> path{{1.6, 0.0, -0.9}, {2.6, 0.0, 0.4}, {2.8, 0.0, 1.8},
                             {2.4, 0.0, 3.0},  {1.7, 0.0, 3.8}, {1.0, 0.0, 4.1}};
        if (side < 0.0) {
            path = mirrorX(path);
        }
        addSmoothGrid(claws, sweep(path, {0.55, 0.55, 0.46, 0.35, 0.2, 0.01}, 1.6, 8),
                      Facing::Outward);
    }
    MeshGroup& eye = m.addGroup("eye", "GlassEye");
    addSmoothGrid(eye, ellipsoid({0.0, 0.05, 2.2}, {0.85, 0.6, 0.6}, 5, 10), Facing::Outward);
    return m;
}

} // namespace kestrava::assetgen
