// In-memory mesh as the generator builds it: named groups of vertices with
// position, normal and texture coordinate, and triangles indexing them. It
// knows nothing of OBJ text (ObjWriter) or of how shapes are made (Surfaces).
#pragma once

#include "tools/assetgen/V3.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace kestrava::assetgen {

struct Vertex {
    V3 position;
    V3 normal;
    double u = 0.0;
    double v = 0.0;
};

// Surface kind the game derives from the material name's prefix.
enum class SurfaceKind { Fire = 0, Metal = 1, Glass = 2 };
SurfaceKind surfaceKindOf(const std::string& material);

struct MeshGroup {
    std::string name;
    std::string material;
    std::vector<Vertex> vertices;
    std::vector<std::array<uint32_t, 3>> triangles;

    uint32_t addVertex(const Vertex& v) {
        vertices.push_back(v);
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void addTriangle(uint32_t a, uint32_t b, uint32_t c) { triangles.push_back({a, b, c}); }
};

struct MeshModel {
    std::string fileName;
    std::deque<MeshGroup> groups; // a deque: addGroup keeps earlier references valid

    // Appends a new group; group names and materials must be single tokens.
    MeshGroup& addGroup(const std::string& name, const std::string& material) {
        groups.push_back(MeshGroup{name, material, {}, {}});
        return groups.back();
    }
    // Axis-aligned extent of every vertex: {min, max}.
    std::array<V3, 2> bounds() const;
};

} // namespace kestrava::assetgen
