// Shape primitives the mesh builders compose: smooth grid surfaces (lofts,
// lathes, domes), flat-shaded faces and slabs, and discs. Each primitive
// writes finished vertices (normal and texture coordinate) into one group; it
// does not decide which group or material a part belongs to.
#pragma once

#include "tools/assetgen/MeshModel.h"

#include <functional>
#include <vector>

namespace kestrava::assetgen {

enum class Facing { Outward, Inward };

// A rows x cols grid of points; rows run along the surface, columns around
// it. Normals are smooth: face normals summed onto points that share a
// position, so seams and poles shade without a crease. The surface is turned
// so its normals point away from (Outward) or toward (Inward) the centroid of
// its points. Texture coordinates: u = column / (cols - 1), v = row / (rows - 1).
void addSmoothGrid(MeshGroup& g, const std::vector<std::vector<V3>>& grid, Facing facing);

// A planar polygon (convex, in order) with one flat normal, wound and
// oriented away from `inside`; planar texture coordinates at `uvScale` per unit.
void addFlatFace(MeshGroup& g, const std::vector<V3>& polygon, V3 inside, double uvScale = 0.25);

// A closed slab between two matching outlines, every face flat.
void addSlab(MeshGroup& g, const std::vector<V3>& top, const std::vector<V3>& bottom);

// Cross-section outline of a body around the z axis at angle theta: the
// ring sampled by loft().
struct Section {
    double z;
    double cx, cy;    // centre
    double rx, ryTop; // half width, half height above the centre
    double ryBottom;  // half height below the centre
    double exponent;  // superellipse exponent: 2 round, larger boxier
};

// Grid of a body lofted through the sections (along increasing index),
// `around` points per ring, closed around.
std::vector<std::vector<V3>> loft(const std::vector<Section>& sections, int around);

// Lathe around an axis through `centre` along `axis`: profile pairs
// (distance along axis, radius).
std::vector<std::vector<V3>> lathe(V3 centre, V3 axis,
                                   const std::vector<std::array<double, 2>>& profile, int around);

// Tube swept along a path with a radius per path point; `heightScale`
// stretches the rings along the direction closest to +y.
std::vector<std::vector<V3>> sweep(const std::vector<V3>& path, const std::vector<double>& radii,
                                   double heightScale, int around);

// Ellipsoid cap from the equator (y = centre.y) to the pole, semi-axes r.
std::vector<std::vector<V3>> dome(V3 centre, V3 r, int rings, int around);

// Full ellipsoid.
std::vector<std::vector<V3>> ellipsoid(V3 centre, V3 r, int rings, int around);

// Flat cap over a ring of a grid (its duplicated seam point ignored),
// facing away from `inside`.
void addRingCap(MeshGroup& g, const std::vector<V3>& ring, V3 inside);

// A plate: a flat outline given thickness along `normal` (one value per
// outline point), closed as a slab.
void addPlate(MeshGroup& g, const std::vector<V3>& outline, const std::vector<double>& thickness,
              V3 normal);

// A disc facing `normal` (a triangle fan); texture coordinates are radial:
// u runs once around the rim, v from 0 at the centre to 1 at the rim.
void addDisc(MeshGroup& g, V3 centre, V3 normal, double radius, int segments);

} // namespace kestrava::assetgen
