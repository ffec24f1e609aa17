// Which corners of a group are the same vertex: a triangle list repeats a
// corner for every triangle that meets there, and llvmpipe shades each
// index it meets once, so drawing by index saves most of the per-corner work.
// Pure arithmetic on the float arrays; uploading and drawing are elsewhere.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kestrava {

// For `copies` copies of `cornerCount` corners (positions and normals three
// floats a corner, texture coordinates two, copy after copy), one index per
// corner slot naming the first corner of its copy with exactly the same
// floats. Arrays too short for the counts give no indices.
std::vector<std::uint32_t> sharedCornerIndices(std::span<const float> positions,
                                               std::span<const float> normals,
                                               std::span<const float> texCoords,
                                               std::size_t cornerCount, int copies);

// True when, in one copy of `positions` and `normals` (a morph target's, say),
// every corner slot holds exactly the floats of the slot that `firstCorners`
// names for it: then drawing by those indices shows that copy unchanged.
// An empty map, an index out of range or arrays too short give false.
bool cornersShareAlike(std::span<const std::uint32_t> firstCorners,
                       std::span<const float> positions, std::span<const float> normals);

} // namespace kestrava
