// The CPU side of a group's GPU buffers: K copies of positions, normals and
// texture coordinates plus the per-corner instance numbers, built from OBJ
// corner lists or from cache bytes. Uploading them is MeshGroupGL.cpp's job.
#pragma once

#include "mesh/MeshCacheFormat.h"
#include "mesh/MeshGroup.h"
#include "mesh/SharedFloats.h"

#include <cstddef>
#include <span>
#include <vector>

namespace kestrava {

// Temporary arrays that are uploaded and then dropped; kept between groups so
// that only the retained arrays cost fresh memory.
struct VertexScratch {
    std::vector<float> texCoords;
    std::vector<float> instanceIds;
};

struct VertexArrays {
    std::int32_t cornerCount = 0; // corners in one copy
    int copies = 1;
    SharedFloats positions;             // kept by the group
    SharedFloats normals;               // kept by the group
    std::span<const float> texCoords;   // points into the scratch
    std::span<const float> instanceIds; // points into the scratch
};

// Fills copies 1 .. copies-1 of `data` from copy 0, each `perCopy` floats long.
void replicateCopies(float* data, std::size_t perCopy, int copies);

// With 50 copies, block b of `cornerCount` floats holds b; with one, zeros.
void fillInstanceIds(std::vector<float>& out, std::size_t cornerCount, int copies);

// 50 copies of the group's corner lists, narrowed to float.
VertexArrays makeObjVertexArrays(const MeshGroup& group, VertexScratch& scratch);

// `copies` (50 or 1) copies of the float data of a decoded cache record.
VertexArrays makeCacheVertexArrays(const CachedGroup& group, int copies, VertexScratch& scratch);

} // namespace kestrava
