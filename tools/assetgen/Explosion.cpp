// The explosion pair: a lumpy core with shards around it. Both shapes come
// from one routine with the same random draws and the same topology, so
// corner i of the compact shape morphs to corner i of the burst shape.
#include "tools/assetgen/MeshCatalog.h"
#include "tools/assetgen/Noise.h"
#include "tools/assetgen/Random.h"
#include "tools/assetgen/Surfaces.h"

#include <cmath>
#include <map>
#include <numbers>

namespace kestrava::assetgen {
namespace {

// Builds a noise-displaced sphere and a shell of four-sided shards, each as its own group. The
// burst flag changes only sizes, distances, roughness and whether shards are tumbled; it must
// never change how many vertices are added or in which order, or the two shapes would stop
// matching. The sphere supplies directions and triangles, which the core turns into points with
// normals and texture coordinates.
struct IndexedSphere {
    std::vector<V3> directions;
    std::vector<std::array<uint32_t, 3>> triangles;
};

// Icosahedron split `levels` times, points on the unit sphere, wound
// counter-clockwise seen from outside.
IndexedSphere icosphere(int levels) {
    // The golden ratio, which makes all twenty triangles equilateral.
    const double t = (1.0 + std::sqrt(5.0)) / 2.0;
    IndexedSphere s;
    s.directions = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                    {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (V3& d : s.directions) {
        d = normalize(d);
    }
    s.triangles = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                   {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                   {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                   {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (int level = 0; level < levels; ++level) {
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> midpoints;
        auto mid = [&](uint32_t a, uint32_t b) {
            // The sorted pair gives both triangles on an edge the same key, so they share one
            // midpoint and the surface has no cracks. Three levels make 20 * 64 = 1280 triangles
            // on 642 points.
            auto key = std::minmax(a, b);
            auto it = midpoints.find(key);
            if (it != midpoints.end()) {
                return it->second;
            }
            s.directions.push_back(normalize(s.directions[a] + s.directions[b]));
            auto idx = static_cast<uint32_t>(s.directions.size() - 1);
            midpoints.emplace(key, idx);
            return idx;
        };
        std::vector<std::array<uint32_t, 3>> next;
        for (auto [a, b, c] : s.triangles) {
            uint32_t ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
            // All four children list their corners in the parent's order, which keeps the winding
            // outward.
            next.push_back({a, ab, ca});
            next.push_back({b, bc, ab});
            next.push_back({c, ca, bc});
            next.push_back({ab, bc, ca});
        }
        s.triangles = next;
    }
    return s;
}

// Rodrigues' rotation formula; the axis must have unit length.
V3 rotateAbout(V3 p, V3 axis, double angle) {
    double c = std::cos(angle), s = std::sin(angle);
    return p * c + cross(axis, p) * s + axis * (dot(axis, p) * (1.0 - c));
}

void addCore(MeshGroup& g, bool burst) {
    IndexedSphere s = icosphere(3);
    const double radius = burst ? 5.5 : 2.0;
    const double roughness = burst ? 0.4 : 0.16;
    std::vector<V3> points;
    for (V3 d : s.directions) {
        // Noise is sampled by direction, not by final point, so a bump stays in place as the core
        // grows. A noise value of 0.5 gives 2 * 1.08 = 2.16 compact and 5.5 * 1.2 = 6.6 burst.
        points.push_back(d * (radius * (1.0 + roughness * fbm3(d * 2.2, 3, 0.5, 4242u))));
    }
    std::vector<V3> normals(points.size());
    for (auto [a, b, c] : s.triangles) {
        // Left unnormalised: its length is twice the triangle's area, so larger triangles weigh
        // more in the corner normals.
        V3 n = cross(points[b] - points[a], points[c] - points[a]);
        normals[a] = normals[a] + n;
        normals[b] = normals[b] + n;
        normals[c] = normals[c] + n;
    }
    for (size_t i = 0; i < points.size(); ++i) {
        V3 d = s.directions[i];
        double u = 0.5 + std::atan2(d.z, d.x) / (2.0 * std::numbers::pi);
        // Rounding can push d.y just past 1, where acos returns NaN; hence the clamp.
        double v = std::acos(std::max(-1.0, std::min(1.0, d.y))) / std::numbers::pi;
        g.addVertex({points[i], normalize(normals[i]), u, v});
    }
    for (auto [a, b, c] : s.triangles) {
        // Sphere indices serve directly because the vertices were added in the same order to a new
        // group.
        g.addTriangle(a, b, c);
    }
}

void addShards(MeshGroup& g, bool burst) {
    constexpr int kShards = 64;
    Rng rng(0x5EED5EEDull);
    for (int k = 0; k < kShards; ++k) {
        // Every draw is made in both shapes, so the sequence stays in step.
        double fy = 1.0 - 2.0 * (k + 0.5) / kShards;
        double ring = std::sqrt(1.0 - fy * fy);
        // Steps by the golden angle, about 2.4 radians, which spreads the shards evenly without
        // lining them up; the draw adds a little jitter.
        double phi = k * std::numbers::pi * (3.0 - std::sqrt(5.0)) + rng.range(-0.2, 0.2);
        V3 dir =
            normalize(V3{ring * std::cos(phi), fy, ring * std::sin(phi)} +
                      V3{rng.range(-0.15, 0.15), rng.range(-0.15, 0.15), rng.range(-0.15, 0.15)});
        double flight = rng.range(6.5, 10.0);
        double len = rng.range(0.8, 1.2);
        double width = rng.range(0.25, 0.45);
        // Braces evaluate their draws left to right, so the three components keep a fixed order.
        V3 spinAxis = normalize(V3{rng.range(-1, 1), rng.range(-1, 1), rng.range(-1, 1)} +
                                V3{0.01, 0.0, 0.0});
        double spin = rng.range(0.5, 1.4);
        double twist = rng.range(0.0, 2.0 * std::numbers::pi);

        // The helper axis must not be near parallel to dir, or the cross product would shrink
        // towards zero; steep directions use x instead of y.
        V3 side = normalize(cross(dir, std::fabs(dir.y) < 0.9 ? V3{0, 1, 0} : V3{1, 0, 0}));
        V3 up = cross(dir, side);
        side = rotateAbout(side, dir, twist);
        up = rotateAbout(up, dir, twist);
        // In the compact shape the base sits at 1.5, inside the core's nominal radius of 2, and
        // tips reach 2.3 to 2.7.
        double baseRadius = burst ? flight : 1.5;
        double length = burst ? len * 2.4 : len;
        double w = burst ? width * 1.5 : width;
        V3 base = dir * baseRadius;
        // Three base corners about 120 degrees apart around dir, then the tip.
        std::vector<V3> local{side * w, (side * -0.5 + up * 0.87) * w,
                              (side * -0.5 - up * 0.87) * w, dir * length};
        std::vector<V3> p;
        for (V3 q : local) {
            // Turned about the base centre before being moved out, so the spin does not alter the
            // flight distance.
            p.push_back(base + (burst ? rotateAbout(q, spinAxis, spin) : q));
        }
        // The mean of the corners lies inside the tetrahedron, a common interior point for all
        // four faces.
        V3 inside = (p[0] + p[1] + p[2] + p[3]) * 0.25;
        addFlatFace(g, {p[0], p[1], p[2]}, inside, 1.0);
        addFlatFace(g, {p[0], p[1], p[3]}, inside, 1.0);
        addFlatFace(g, {p[1], p[2], p[3]}, inside, 1.0);
        addFlatFace(g, {p[2], p[0], p[3]}, inside, 1.0);
    }
}

} // namespace

MeshModel buildExplosion(bool burst) {
    MeshModel m;
    m.fileName = burst ? "splosion2.obj" : "splosion1.obj";
    // The core precedes the shards in both shapes, which keeps their groups matched too.
    addCore(m.addGroup("core", "BlastCore"), burst);
    addShards(m.addGroup("shards", "BlastShards"), burst);
    return m;
}

} // namespace kestrava::assetgen
