// Shape primitives: grids get smooth normals welded by position, flat faces
// get one Newell normal each. Orientation is decided from the geometry (away
// from a centroid), so callers never hand-wind triangles.
#include "tools/assetgen/Surfaces.h"

#include <cmath>
#include <map>
#include <numbers>

namespace kestrava::assetgen {
namespace {

using Key = std::array<long long, 3>;

// Rounds each coordinate to a millionth of a unit, so points that differ only by rounding error
// share a key: 0.3 and 0.30000000000000004 both give 300000. Without this the two sides of a seam
// could miss each other in the normal sums of addSmoothGrid.
Key keyOf(V3 p) {
    return {std::llround(p.x * 1e6), std::llround(p.y * 1e6), std::llround(p.z * 1e6)};
}

// Left unnormalised on purpose of use: its length is twice the triangle's area, so sums of these
// normals weigh large triangles more than slivers. It points to the side from which a, b, c run
// counter-clockwise.
V3 faceNormal(V3 a, V3 b, V3 c) {
    return cross(b - a, c - a);
}

// Sums over every edge, wrapping from the last point to the first, so collinear points at the
// start do no harm as they would in a single cross product. The unit square (0,0), (1,0), (1,1),
// (0,1) in the xy plane gives (0, 0, 2): twice the area, along +z for counter-clockwise order.
V3 newellNormal(const std::vector<V3>& poly) {
    V3 n;
    for (size_t i = 0; i < poly.size(); ++i) {
        V3 a = poly[i], b = poly[(i + 1) % poly.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

// Needs a unit n and gives unit t and b with t x b = n. The helper axis is +y unless n lies close
// to it, where the cross product would shrink towards zero. For n = +z this yields t = +x and b =
// +y.
void tangentBasis(V3 n, V3& t, V3& b) {
    V3 a = std::fabs(n.y) < 0.9 ? V3{0.0, 1.0, 0.0} : V3{1.0, 0.0, 0.0};
    t = normalize(cross(a, n));
    b = cross(n, t);
}

// std::pow gives NaN for a negative base with a fractional exponent, so the magnitude is raised
// and the sign put back: (-0.25, 0.5) gives -0.5.
double signedPow(double v, double e) {
    return v < 0.0 ? -std::pow(-v, e) : std::pow(v, e);
}

} // namespace

// Every row must have as many points as the first, and at least two, since u is divided by cols -
// 1. Triangles are collected first and emitted last, because their common winding is known only
// once all have been measured.
void addSmoothGrid(MeshGroup& g, const std::vector<std::vector<V3>>& grid, Facing facing) {
    size_t rows = grid.size();
    if (rows < 2) {
        return;
    }
    size_t cols = grid[0].size();
    V3 centroid;
    for (const auto& row : grid) {
        for (V3 p : row) {
            centroid = centroid + p;
        }
    }
    centroid = centroid * (1.0 / static_cast<double>(rows * cols));

    std::vector<std::array<size_t, 3>> tris; // indices into the flattened grid
    auto at = [&](size_t i, size_t j) { return grid[i][j]; };
    double orientation = 0.0;
    for (size_t i = 0; i + 1 < rows; ++i) {
        for (size_t j = 0; j + 1 < cols; ++j) {
            // Corners go round the quad, so both triangles wind the same way. With cols = 3, i =
            // 1, j = 0 they are 3, 4, 7, 6, giving triangles (3, 4, 7) and (3, 7, 6).
            size_t a = i * cols + j, b = i * cols + j + 1, c = (i + 1) * cols + j + 1,
                   d = (i + 1) * cols + j;
            for (auto t : {std::array<size_t, 3>{a, b, c}, std::array<size_t, 3>{a, c, d}}) {
                V3 pa = at(t[0] / cols, t[0] % cols), pb = at(t[1] / cols, t[1] % cols),
                   pc = at(t[2] / cols, t[2] % cols);
                V3 n = faceNormal(pa, pb, pc);
                if (length(n) < 1e-12) {
                    continue; // collapsed quad half at a pole or a pointed tip
                }
                // An area-weighted vote on whether the winding faces away from the centroid.
                // Summing over the whole surface lets a hollow part disagree without being turned
                // against its neighbours.
                orientation += dot(n, (pa + pb + pc) * (1.0 / 3.0) - centroid);
                tris.push_back(t);
            }
        }
    }
    // A negative sum means the grid is wound inward. Negative with Outward, or non-negative with
    // Inward, needs a flip; the other two pairs already match.
    bool flip = (orientation < 0.0) == (facing == Facing::Outward);
    std::map<Key, V3> normalSums;
    for (auto& t : tris) {
        if (flip) {
            std::swap(t[1], t[2]);
        }
        V3 pa = at(t[0] / cols, t[0] % cols), pb = at(t[1] / cols, t[1] % cols),
           pc = at(t[2] / cols, t[2] % cols);
        V3 n = faceNormal(pa, pb, pc);
        for (V3 p : {pa, pb, pc}) {
            // Summed after the flip so normals agree with the final winding. A new key starts from
            // V3's zeros, and the first and last columns of a closed ring add into the same entry.
            normalSums[keyOf(p)] = normalSums[keyOf(p)] + n;
        }
    }
    // The group may already hold vertices. The loop below appends in the same row-by-row order
    // that the triangle indices use, so adding base is enough.
    auto base = static_cast<uint32_t>(g.vertices.size());
    for (size_t i = 0; i < rows; ++i) {
        for (size_t j = 0; j < cols; ++j) {
            V3 p = grid[i][j];
            V3 n = normalize(normalSums[keyOf(p)]);
            // A point whose triangles were all dropped, or whose normals cancel, has a zero sum;
            // normalize returns zero for it rather than NaN, and the direction from the centroid
            // is used instead.
            if (length(n) == 0.0) {
                n = normalize(p - centroid);
            }
            g.addVertex({p, n, static_cast<double>(j) / static_cast<double>(cols - 1),
                         static_cast<double>(i) / static_cast<double>(rows - 1)});
        }
    }
    for (const auto& t : tris) {
        g.addTriangle(base + static_cast<uint32_t>(t[0]), base + static_cast<uint32_t>(t[1]),
                      base + static_cast<uint32_t>(t[2]));
    }
}

void addFlatFace(MeshGroup& g, const std::vector<V3>& polygon, V3 inside, double uvScale) {
    if (polygon.size() < 3) {
        return;
    }
    std::vector<V3> poly = polygon;
    V3 n = newellNormal(poly);
    V3 c;
    for (V3 p : poly) {
        c = c + p;
    }
    c = c * (1.0 / static_cast<double>(poly.size()));
    // Reversing the order negates the Newell normal, so it is negated here rather than computed
    // again. The test needs `inside` off the face's plane; on it the dot product is zero and the
    // given order stays.
    if (dot(n, c - inside) < 0.0) {
        std::vector<V3> reversed(poly.rbegin(), poly.rend());
        poly = reversed;
        n = -n;
    }
    n = normalize(n);
    // A polygon without area has no direction to face. Returning before any vertex is written lets
    // addSlab pass collapsed sides freely.
    if (length(n) == 0.0) {
        return;
    }
    V3 t, b;
    tangentBasis(n, t, b);
    auto base = static_cast<uint32_t>(g.vertices.size());
    // Coordinates come from the position itself, not from the polygon's corners, so coplanar faces
    // with the same normal continue one another's texture. At the default 0.25, one texture repeat
    // spans 4 units.
    for (V3 p : poly) {
        g.addVertex({p, n, dot(p, t) * uvScale, dot(p, b) * uvScale});
    }
    // A fan from the first point: five points give (0,1,2), (0,2,3), (0,3,4). This covers the
    // polygon properly only when it is convex.
    for (uint32_t k = 1; k + 1 < poly.size(); ++k) {
        g.addTriangle(base, base + k, base + k + 1);
    }
}

void addSlab(MeshGroup& g, const std::vector<V3>& top, const std::vector<V3>& bottom) {
    V3 inside;
    for (V3 p : top) {
        inside = inside + p;
    }
    for (V3 p : bottom) {
        inside = inside + p;
    }
    // The mean of all corners serves as the inside point for every face, so the outlines may run
    // either way round, as long as top[k] and bottom[k] belong together and the counts match.
    inside = inside * (1.0 / static_cast<double>(top.size() + bottom.size()));
    addFlatFace(g, top, inside);
    addFlatFace(g, bottom, inside);
    for (size_t k = 0; k < top.size(); ++k) {
        size_t n = (k + 1) % top.size();
        addFlatFace(g, {top[k], top[n], bottom[n], bottom[k]}, inside);
    }
}

std::vector<std::vector<V3>> loft(const std::vector<Section>& sections, int around) {
    std::vector<std::vector<V3>> grid;
    for (const Section& s : sections) {
        std::vector<V3> ring;
        for (int j = 0; j <= around; ++j) {
            // Each ring has around + 1 points, and the modulo gives the last one the angle of the
            // first, so they coincide exactly while still carrying u = 0 and u = 1.
            double theta = 2.0 * std::numbers::pi * (j % around) / around;
            double c = std::cos(theta), sn = std::sin(theta);
            // Exponent 2 gives e = 1, a plain ellipse. Exponent 4 gives e = 0.5, which lifts the
            // 45 degree cosine from 0.707 to 0.841 and pushes the outline towards the corner of
            // its box.
            double e = 2.0 / s.exponent;
            double ry = sn >= 0.0 ? s.ryTop : s.ryBottom;
            ring.push_back({s.cx + s.rx * signedPow(c, e), s.cy + ry * signedPow(sn, e), s.z});
        }
        grid.push_back(ring);
    }
    return grid;
}

std::vector<std::vector<V3>> lathe(V3 centre, V3 axis,
                                   const std::vector<std::array<double, 2>>& profile, int around) {
    // Normalising the axis keeps the profile's distances in model units whatever the length passed
    // in. A radius of 0 collapses a ring to one point, whose empty triangles addSmoothGrid skips.
    V3 a = normalize(axis), p1, p2;
    tangentBasis(a, p1, p2);
    std::vector<std::vector<V3>> grid;
    for (const auto& [d, r] : profile) {
        std::vector<V3> ring;
        for (int j = 0; j <= around; ++j) {
            double theta = 2.0 * std::numbers::pi * (j % around) / around;
            ring.push_back(centre + a * d + (p1 * std::cos(theta) + p2 * std::sin(theta)) * r);
        }
        grid.push_back(ring);
    }
    return grid;
}

std::vector<std::vector<V3>> sweep(const std::vector<V3>& path, const std::vector<double>& radii,
                                   double heightScale, int around) {
    std::vector<std::vector<V3>> grid;
    for (size_t i = 0; i < path.size(); ++i) {
        // Inner points take their direction from both neighbours, so a ring at a bend leans
        // between the two segments; the end points use their single segment. `radii` must hold a
        // value for each path point.
        V3 prev = path[i > 0 ? i - 1 : i], next = path[i + 1 < path.size() ? i + 1 : i];
        V3 t = normalize(next - prev);
        V3 side = normalize(cross(t, V3{0.0, 1.0, 0.0}));
        // A path running straight up or down has no cross product with +y, so a fixed side
        // direction stands in; otherwise the ring would collapse to a line.
        if (length(side) == 0.0) {
            side = {1.0, 0.0, 0.0};
        }
        V3 up = cross(side, t);
        std::vector<V3> ring;
        for (int j = 0; j <= around; ++j) {
            double theta = 2.0 * std::numbers::pi * (j % around) / around;
            ring.push_back(path[i] +
                           (side * std::cos(theta) + up * (std::sin(theta) * heightScale)) *
                               radii[i]);
        }
        grid.push_back(ring);
    }
    return grid;
}

std::vector<std::vector<V3>> dome(V3 centre, V3 r, int rings, int around) {
    std::vector<std::vector<V3>> grid;
    for (int i = 0; i <= rings; ++i) {
        double phi = 0.5 * std::numbers::pi * i / rings;
        std::vector<V3> ring;
        for (int j = 0; j <= around; ++j) {
            double theta = 2.0 * std::numbers::pi * (j % around) / around;
            // std::cos of half pi is about 6e-17, not 0, so the pole's radius is set to zero
            // outright and its whole ring lands on one point.
            double cp = i == rings ? 0.0 : std::cos(phi);
            ring.push_back(centre + V3{r.x * cp * std::cos(theta), r.y * std::sin(phi),
                                       r.z * cp * std::sin(theta)});
        }
        grid.push_back(ring);
    }
    return grid;
}

std::vector<std::vector<V3>> ellipsoid(V3 centre, V3 r, int rings, int around) {
    std::vector<std::vector<V3>> grid;
    for (int i = 0; i <= rings; ++i) {
        // Runs from -90 to 90 degrees: four rings give -90, -45, 0, 45 and 90. Both end rings are
        // poles and get the exact zero radius below.
        double phi = std::numbers::pi * (static_cast<double>(i) / rings - 0.5);
        double cp = (i == 0 || i == rings) ? 0.0 : std::cos(phi);
        std::vector<V3> ring;
        for (int j = 0; j <= around; ++j) {
            double theta = 2.0 * std::numbers::pi * (j % around) / around;
            ring.push_back(centre + V3{r.x * cp * std::cos(theta), r.y * std::sin(phi),
                                       r.z * cp * std::sin(theta)});
        }
        grid.push_back(ring);
    }
    return grid;
}

void addRingCap(MeshGroup& g, const std::vector<V3>& ring, V3 inside) {
    // Drops the repeated seam point, which would add an edge of no length. The ring must not be
    // empty.
    std::vector<V3> poly(ring.begin(), ring.end() - 1);
    addFlatFace(g, poly, inside);
}

void addPlate(MeshGroup& g, const std::vector<V3>& outline, const std::vector<double>& thickness,
              V3 normal) {
    V3 n = normalize(normal);
    std::vector<V3> top, bottom;
    for (size_t k = 0; k < outline.size(); ++k) {
        // Half the thickness goes to each side, so the outline stays the mid-plane. Where two
        // neighbouring points have thickness 0 the plate tapers to an edge, and their side face is
        // dropped for having no area.
        top.push_back(outline[k] + n * (0.5 * thickness[k]));
        bottom.push_back(outline[k] - n * (0.5 * thickness[k]));
    }
    addSlab(g, top, bottom);
}

void addDisc(MeshGroup& g, V3 centre, V3 normal, double radius, int segments) {
    V3 n = normalize(normal), p1, p2;
    tangentBasis(n, p1, p2); // p1 x p2 = n: the fan winds counter-clockwise seen from n
    for (int k = 0; k < segments; ++k) {
        double t0 = 2.0 * std::numbers::pi * k / segments;
        double t1 = 2.0 * std::numbers::pi * (k + 1) / segments;
        // Each segment has its own centre vertex, because u there must lie midway between the
        // rim's values: with 4 segments the first has 0.125 between 0 and 0.25.
        uint32_t c = g.addVertex({centre, n, (k + 0.5) / segments, 0.0});
        uint32_t a = g.addVertex({centre + (p1 * std::cos(t0) + p2 * std::sin(t0)) * radius, n,
                                  static_cast<double>(k) / segments, 1.0});
        uint32_t b = g.addVertex({centre + (p1 * std::cos(t1) + p2 * std::sin(t1)) * radius, n,
                                  static_cast<double>(k + 1) / segments, 1.0});
        g.addTriangle(c, a, b);
    }
}

} // namespace kestrava::assetgen
