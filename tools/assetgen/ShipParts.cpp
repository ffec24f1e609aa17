// Engine nozzle geometry: a slightly flared shell, a flat lip, an inner wall
// seen from inside, and the exhaust disc the post-processing pass lights.
#include "tools/assetgen/ShipParts.h"

#include "tools/assetgen/Surfaces.h"

#include <cmath>
#include <numbers>

namespace kestrava::assetgen {

void addNozzle(MeshGroup& metal, MeshGroup& fire, V3 exit, double radius, double length) {
    constexpr int kAround = 20;
    const V3 axis{0.0, 0.0, 1.0};
    const V3 start = exit - axis * length;
    const double inner = radius * 0.8;
    const double depth = std::min(0.35 * length, radius);
    addSmoothGrid(metal,
                  lathe(start, axis,
                        {{0.0, radius * 0.9}, {length * 0.55, radius * 0.94}, {length, radius}},
                        kAround),
                  Facing::Outward);
    // The lip: a ring of flat quads facing backwards (+z).
    for (int k = 0; k < kAround; ++k) {
        double t0 = 2.0 * std::numbers::pi * k / kAround;
        double t1 = 2.0 * std::numbers::pi * (k + 1) / kAround;
        auto at = [&](double t, double r) { return exit + V3{std::cos(t), std::sin(t), 0.0} * r; };
        addFlatFace(metal, {at(t0, inner), at(t1, inner), at(t1, radius), at(t0, radius)},
                    exit - axis);
    }
    addSmoothGrid(metal, lathe(exit - axis * depth, axis, {{0.0, inner}, {depth, inner}}, kAround),
                  Facing::Inward);
    // The turbine face closes the tube just behind the exhaust disc, so the
    // scene pass (which skips fire groups) shows a dark plate, not the hull inside.
    addDisc(metal, exit - axis * depth, axis, inner, kAround);
    addDisc(fire, exit - axis * (depth - 0.02), axis, inner, kAround);
}

std::vector<V3> mirrorX(const std::vector<V3>& points) {
    std::vector<V3> out;
    for (V3 p : points) {
        out.push_back({-p.x, p.y, p.z});
    }
    return out;
}

} // namespace kestrava::assetgen
