// Edge-function rasteriser with perspective-free (orthographic) barycentric
// interpolation of normals.
#include "tools/assetgen/MeshRaster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kestrava::assetgen {
namespace {

// Draws a mesh into a square cell by projecting each triangle onto the view's axes, testing the
// pixel centres in its bounding box and keeping the nearest surface. The same barycentric weights
// interpolate depth and normals. The depth buffer lives for one call, so separate calls do not
// hide each other, and pixels no triangle covers keep what the caller put there.
V3 kindColour(SurfaceKind kind) {
    switch (kind) {
    case SurfaceKind::Fire:
        return {1.0, 0.55, 0.15};
    case SurfaceKind::Glass:
        return {0.35, 0.75, 0.95};
    default:
        return {0.74, 0.76, 0.8};
    }
}

uint32_t rgbWord(V3 c) {
    auto ch = [](double v) { return static_cast<uint32_t>(std::lround(clamp01(v) * 255.0)); };
    return 0xFF000000u | (ch(c.x) << 16) | (ch(c.y) << 8) | ch(c.z);
}

} // namespace

void rasteriseMesh(const MeshModel& mesh, const MeshView& view, uint32_t* pixels, int stride,
                   int x0, int y0, int size) {
    auto [lo, hi] = mesh.bounds();
    V3 centre = (lo + hi) * 0.5;
    double radius = length(hi - lo) * 0.5;
    if (radius <= 0.0) {
        return;
    }
    // Half the box's diagonal maps to 48% of the cell, so the mesh fits from any direction: in a
    // 100-pixel cell it stays within 48 pixels of the centre.
    const double scale = size * 0.48 / radius;
    V3 f = normalize(view.forward);
    // view.up must not be parallel to view.forward, or this cross product vanishes and leaves no
    // right axis.
    V3 r = normalize(cross(f, view.up));
    V3 u = cross(r, f);
    V3 light = normalize(f * -0.7 + u * 0.6 - r * 0.4);
    std::vector<double> depth(static_cast<size_t>(size) * size,
                              std::numeric_limits<double>::infinity());
    struct P {
        double x, y, z;
    };
    // Screen y is subtracted because rows run downward; z grows away from the viewer, so smaller
    // is nearer.
    auto project = [&](V3 p) {
        V3 q = p - centre;
        return P{size * 0.5 + dot(q, r) * scale, size * 0.5 - dot(q, u) * scale, dot(q, f)};
    };
    for (const MeshGroup& g : mesh.groups) {
        V3 base = kindColour(surfaceKindOf(g.material));
        for (const auto& t : g.triangles) {
            const Vertex& va = g.vertices[t[0]];
            const Vertex& vb = g.vertices[t[1]];
            const Vertex& vc = g.vertices[t[2]];
            P a = project(va.position), b = project(vb.position), c = project(vc.position);
            double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            // Triangles seen edge-on cover no area and would make the weights below divide by
            // almost zero.
            if (std::fabs(area) < 1e-12) {
                continue;
            }
            // Facing comes from the corner order, not the stored normals: a winding normal that
            // points along the view direction faces away.
            bool backFacing =
                dot(cross(vb.position - va.position, vc.position - va.position), f) > 0.0;
            // Clamping to the cell keeps the depth and pixel writes in range.
            int minX = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
            int maxX = std::min(size - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
            int minY = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
            int maxY = std::min(size - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
            for (int y = minY; y <= maxY; ++y) {
                for (int x = minX; x <= maxX; ++x) {
                    double px = x + 0.5, py = y + 0.5;
                    // Dividing by the signed area makes inside weights positive for either
                    // winding, so back faces are drawn too. Each weight is 1 at its own corner and
                    // 0 on the opposite edge.
                    double w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
                    double w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
                    double w2 = 1.0 - w0 - w1;
                    if (w0 < 0.0 || w1 < 0.0 || w2 < 0.0) {
                        continue;
                    }
                    double z = w0 * a.z + w1 * b.z + w2 * c.z;
                    double& dz = depth[static_cast<size_t>(y) * size + x];
                    // At equal depth the triangle drawn first stays.
                    if (z >= dz) {
                        continue;
                    }
                    dz = z;
                    V3 colour;
                    if (backFacing) {
                        colour = {0.85, 0.1, 0.85};
                    } else {
                        V3 n = normalize(va.normal * w0 + vb.normal * w1 + vc.normal * w2);
                        double diffuse = std::max(0.0, dot(n, light));
                        V3 h = normalize(light - f);
                        double specular = std::pow(std::max(0.0, dot(n, h)), 24.0);
                        // Ambient and diffuse add up to 1 in full light; the highlight can push
                        // past that, and rgbWord clamps it.
                        colour = base * (0.22 + 0.78 * diffuse) + V3{1, 1, 1} * (0.35 * specular);
                    }
                    pixels[static_cast<size_t>(y0 + y) * stride + x0 + x] = rgbWord(colour);
                }
            }
        }
    }
}

} // namespace kestrava::assetgen
