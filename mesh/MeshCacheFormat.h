// The byte layout of a mesh cache file: an encoder from a mesh's corner lists
// and a decoder that checks every count, marker and length before handing out
// views into the bytes. No file access and no GL here.
#pragma once

#include "math/Vec3.h"
#include "mesh/Material.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestrava {

class Mesh;

// One group record, pointing into the decoded bytes (valid while they live).
// The decoder guarantees P = C = N = T = cornerCount, a multiple of 3.
struct CachedGroup {
    std::uint32_t cornerCount = 0;
    const char* positions = nullptr; // cornerCount x (x, y, z) float32
    const char* normals = nullptr;   // cornerCount x (x, y, z) float32
    const char* texCoords = nullptr; // cornerCount x (u, v) float32
    Material material;
    Vec3 boundsMin;
    Vec3 boundsMax;
    float extent = 0.0f;
};

inline constexpr std::size_t kCacheGroupFixedBytes = 103;

// Appends the cache bytes of `mesh` to `out`: one copy of each group's corner
// lists, whatever its flags, and the flag bytes 1, 0, 0.
void encodeMeshCache(const Mesh& mesh, std::string& out);

// Replaces `groups` with the records of `bytes`. On any damage (a short field,
// a count past the end, a wrong marker, unequal or odd counts, trailing
// bytes) returns false and leaves `groups` empty.
bool decodeMeshCache(std::string_view bytes, std::vector<CachedGroup>& groups);

} // namespace kestrava
