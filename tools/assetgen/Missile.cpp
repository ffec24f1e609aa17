// The missile: a slim body along z with its nose toward -z (the direction it
// is fired in the mesh frame), a glass seeker tip, canards and four tail fins.
#include "tools/assetgen/MeshCatalog.h"
#include "tools/assetgen/Surfaces.h"

#include <cmath>
#include <numbers>

namespace kestrava::assetgen {

MeshModel buildMissile() {
    MeshModel m;
    m.fileName = "missile.obj";
    const V3 tip{0.0, 0.0, -1.25};
    const V3 axis{0.0, 0.0, 1.0};
    MeshGroup& body = m.addGroup("body", "MetalBody");
    auto shell =
        lathe(tip, axis, {{0.3, 0.095}, {0.5, 0.12}, {2.2, 0.12}, {2.42, 0.1}, {2.5, 0.1}}, 10);
    addSmoothGrid(body, shell, Facing::Outward);
    addRingCap(body, shell.back(), {0.0, 0.0, 0.0});
    for (int k = 0; k < 4; ++k) {
        double a = std::numbers::pi * (0.25 + 0.5 * k);
        V3 r{std::cos(a), std::sin(a), 0.0};
        V3 n{-std::sin(a), std::cos(a), 0.0};
        addPlate(body,
                 {r * 0.1 + V3{0, 0, 0.55}, r * 0.38 + V3{0, 0, 0.98}, r * 0.38 + V3{0, 0, 1.25},
                  r * 0.1 + V3{0, 0, 1.2}},
                 {0.04, 0.02, 0.02, 0.04}, n);
        addPlate(body,
                 {r * 0.1 + V3{0, 0, -0.35}, r * 0.22 + V3{0, 0, -0.15}, r * 0.22 + V3{0, 0, -0.05},
                  r * 0.1 + V3{0, 0, -0.05}},
                 {0.03, 0.02, 0.02, 0.03}, n);
    }
    MeshGroup& seeker = m.addGroup("seeker", "GlassSeeker");
    addSmoothGrid(seeker, lathe(tip, axis, {{0.0, 0.0}, {0.12, 0.05}, {0.3, 0.095}}, 10),
                  Facing::Outward);
    return m;
}

} // namespace kestrava::assetgen
