// The two player ships. Nose toward -z, cockpit on top (+y), engines at the
// rear (+z) so the exhaust discs face the eye that sits behind the ship.
#include "tools/assetgen/MeshCatalog.h"
#include "tools/assetgen/ShipParts.h"
#include "tools/assetgen/Surfaces.h"

namespace kestrava::assetgen {
namespace {

constexpr int kAround = 24;

// Hull of lofted sections, closed with a flat plate at its last section.
void addHull(MeshGroup& g, const std::vector<Section>& sections) {
    auto grid = loft(sections, kAround);
    addSmoothGrid(g, grid, Facing::Outward);
    const Section& last = sections.back();
    addRingCap(g, grid.back(), {last.cx, last.cy, last.z - 1.0});
}

// Wing from root to tip outline (leading root, leading tip, trailing tip,
// trailing root), given on the right side and mirrored to the left.
void addWingPair(MeshGroup& g, const std::vector<V3>& outline,
                 const std::vector<double>& thickness) {
    addPlate(g, outline, thickness, {0.0, 1.0, 0.0});
    addPlate(g, mirrorX(outline), thickness, {0.0, 1.0, 0.0});
}

} // namespace

MeshModel buildSpaceship() {
    MeshModel m;
    m.fileName = "spaceship.obj";
    MeshGroup& hull = m.addGroup("hull", "MetalHull");
    addHull(hull, {{-5.2, 0.0, -0.05, 0.0, 0.0, 0.0, 2.0},
                   {-4.6, 0.0, -0.02, 0.22, 0.16, 0.12, 2.2},
                   {-3.6, 0.0, 0.02, 0.48, 0.34, 0.26, 2.4},
                   {-2.2, 0.0, 0.05, 0.75, 0.5, 0.38, 2.6},
                   {-0.4, 0.0, 0.05, 0.95, 0.58, 0.45, 2.8},
                   {1.6, 0.0, 0.05, 1.0, 0.56, 0.45, 3.0},
                   {3.4, 0.0, 0.05, 0.9, 0.5, 0.42, 3.0},
                   {4.4, 0.0, 0.05, 0.8, 0.42, 0.38, 3.0}});
    // Engine nacelles on both flanks.
    for (double side : {-1.0, 1.0}) {
        double x = 1.3 * side;
        addHull(hull, {{0.0, x, -0.15, 0.0, 0.0, 0.0, 2.0},
                       {0.6, x, -0.15, 0.32, 0.32, 0.32, 2.0},
                       {1.8, x, -0.15, 0.5, 0.5, 0.5, 2.0},
                       {4.4, x, -0.15, 0.5, 0.5, 0.5, 2.0}});
    }
    // Dorsal spine running back from the canopy.
    addHull(hull, {{-0.9, 0.0, 0.45, 0.0, 0.0, 0.0, 2.0},
                   {0.3, 0.0, 0.45, 0.3, 0.24, 0.1, 2.5},
                   {4.3, 0.0, 0.42, 0.3, 0.2, 0.1, 2.5}});
    MeshGroup& wings = m.addGroup("wings", "MetalWing");
    addWingPair(wings,
                {{0.8, -0.05, -1.4}, {4.8, -0.35, 2.6}, {4.8, -0.35, 3.5}, {0.8, -0.05, 3.8}},
                {0.22, 0.07, 0.07, 0.22});
    // Wingtip rails and twin tail fins, canted outward.
    for (double side : {-1.0, 1.0}) {
        addSmoothGrid(wings,
                      lathe({4.8 * side, -0.55, 1.2}, {0.0, 0.0, 1.0},
                            {{0.0, 0.0}, {0.5, 0.14}, {2.3, 0.14}, {2.5, 0.0}}, 12),
                      Facing::Outward);
        addPlate(wings,
                 {{0.5 * side, 0.4, 1.6},
                  {1.25 * side, 2.2, 3.3},
                  {1.25 * side, 2.2, 4.3},
                  {0.55 * side, 0.4, 4.3}},
                 {0.16, 0.07, 0.07, 0.16}, {1.0, -0.42 * side, 0.0});
    }
    MeshGroup& canopy = m.addGroup("canopy", "GlassCanopy");
    addSmoothGrid(canopy, dome({0.0, 0.38, -2.0}, {0.48, 0.52, 1.5}, 8, kAround), Facing::Outward);
    MeshGroup& engines = m.addGroup("nozzles", "MetalNozzle");
    // One exhaust group a nozzle: the game finds each engine by its group.
    addNozzle(engines, m.addGroup("exhaustLeft", "FireExhaust"), {-1.3, -0.15, 5.0}, 0.48, 0.8);
    addNozzle(engines, m.addGroup("exhaustRight", "FireExhaust"), {1.3, -0.15, 5.0}, 0.48, 0.8);
    return m;
}

MeshModel buildSpaceship3() {
    MeshModel m;
    m.fileName = "spaceship3.obj";
    MeshGroup& hull = m.addGroup("hull", "MetalHull");
    addHull(hull, {{-5.8, 0.0, -0.1, 0.0, 0.0, 0.0, 2.0},
                   {-5.0, 0.0, -0.05, 0.3, 0.18, 0.14, 2.5},
                   {-3.8, 0.0, 0.0, 0.65, 0.36, 0.3, 3.0},
                   {-2.0, 0.0, 0.05, 1.0, 0.55, 0.42, 3.5},
                   {0.5, 0.0, 0.05, 1.35, 0.68, 0.5, 4.0},
                   {3.0, 0.0, 0.05, 1.55, 0.72, 0.55, 4.0},
                   {4.6, 0.0, 0.05, 1.55, 0.72, 0.55, 4.0}});
    MeshGroup& wings = m.addGroup("wings", "MetalWing");
    addWingPair(wings, {{1.3, 0.0, -0.6}, {4.3, 0.35, 2.0}, {4.3, 0.35, 3.2}, {1.3, 0.0, 4.0}},
                {0.34, 0.12, 0.12, 0.34});
    addWingPair(wings, {{0.6, 0.0, -3.6}, {1.9, 0.05, -2.9}, {1.9, 0.05, -2.5}, {0.6, 0.0, -2.6}},
                {0.1, 0.05, 0.05, 0.1});
    for (double side : {-1.0, 1.0}) {
        // Wingtip fins standing up and hanging down, toed in slightly.
        addPlate(wings,
                 {{4.3 * side, -0.55, 1.7},
                  {4.2 * side, 1.35, 2.9},
                  {4.2 * side, 1.35, 3.6},
                  {4.3 * side, -0.55, 3.4}},
                 {0.16, 0.08, 0.08, 0.16}, {1.0, 0.0, 0.0});
    }
    addPlate(wings, {{0.0, 0.6, 0.8}, {0.0, 1.75, 3.3}, {0.0, 1.75, 4.2}, {0.0, 0.6, 4.5}},
             {0.14, 0.07, 0.07, 0.14}, {1.0, 0.0, 0.0});
    MeshGroup& canopy = m.addGroup("canopy", "GlassCanopy");
    addSmoothGrid(canopy, dome({0.0, 0.42, -2.6}, {0.55, 0.5, 1.3}, 8, kAround), Facing::Outward);
    MeshGroup& engines = m.addGroup("nozzles", "MetalNozzle");
    addNozzle(engines, m.addGroup("exhaustLeft", "FireExhaust"), {-0.85, -0.12, 5.3}, 0.42, 0.9);
    addNozzle(engines, m.addGroup("exhaustRight", "FireExhaust"), {0.85, -0.12, 5.3}, 0.42, 0.9);
    addNozzle(engines, m.addGroup("exhaustTop", "FireExhaust"), {0.0, 0.46, 5.3}, 0.32, 0.9);
    return m;
}

} // namespace kestrava::assetgen
