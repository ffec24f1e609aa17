// Building the replicated vertex arrays. Copies are made by doubling memcpy
// runs so each byte is read from memory that is already hot.
#include "mesh/VertexArrays.h"

#include "mesh/LittleEndian.h"
#include "mesh/MaxInstances.h"

#include <algorithm>
#include <cstring>

namespace kestrava {

// `data` must already have room for every copy, with copy 0 filled in. The finished part doubles
// each round: 6 floats in 5 copies grow from 6 to 12, 24 and then 30. One copy leaves the data as
// it is.
void replicateCopies(float* data, std::size_t perCopy, int copies) {
    const std::size_t total = perCopy * static_cast<std::size_t>(copies);
    std::size_t done = perCopy;
    while (done < total && done != 0) {
        // Never more than what is finished, so source and target cannot overlap; the cut to what
        // is left stops the last round at the end of the array.
        const std::size_t n = std::min(done, total - done);
        std::memcpy(data + done, data, n * sizeof(float));
        done += n;
    }
}

void fillInstanceIds(std::vector<float>& out, std::size_t cornerCount, int copies) {
    // Every element is overwritten below, so values left from an earlier group do not matter.
    // Three corners in two copies give 0 0 0 1 1 1.
    out.resize(cornerCount * static_cast<std::size_t>(copies));
    if (copies == 1) {
        std::fill(out.begin(), out.end(), 0.0f);
        return;
    }
    for (int b = 0; b < copies; ++b) {
        const auto start = out.begin() + static_cast<std::ptrdiff_t>(b * cornerCount);
        std::fill(start, start + static_cast<std::ptrdiff_t>(cornerCount), static_cast<float>(b));
    }
}

// The result's texture coordinates and instance numbers are views into `scratch`, so they must be
// used before the next group is built with the same scratch. Positions and normals have their own
// memory and outlast it.
VertexArrays makeObjVertexArrays(const MeshGroup& group, VertexScratch& scratch) {
    const std::size_t p = group.positions.size();
    constexpr int copies = kMaxInstances;
    VertexArrays a;
    a.cornerCount = static_cast<std::int32_t>(p);
    a.copies = copies;

    auto narrow = [](const CornerList<Vec3>& in) {
        // Room for all copies is taken at once, but the loop writes only the first;
        // replicateCopies fills the rest.
        SharedFloats out = SharedFloats::allocate(in.size() * 3 * copies);
        float* f = out.data();
        for (const Vec3& v : in) {
            *f++ = static_cast<float>(v.x);
            *f++ = static_cast<float>(v.y);
            *f++ = static_cast<float>(v.z);
        }
        replicateCopies(out.data(), in.size() * 3, copies);
        return out;
    };
    a.positions = narrow(group.positions);
    a.normals = narrow(group.normals);

    const std::size_t t = group.texCoords.size();
    scratch.texCoords.resize(t * 2 * copies);
    for (std::size_t i = 0; i < t; ++i) {
        scratch.texCoords[2 * i] = static_cast<float>(group.texCoords[i].u);
        scratch.texCoords[2 * i + 1] = static_cast<float>(group.texCoords[i].v);
    }
    replicateCopies(scratch.texCoords.data(), t * 2, copies);
    // The view is taken only after the resize, which may move the vector's memory.
    a.texCoords = scratch.texCoords;

    fillInstanceIds(scratch.instanceIds, p, copies);
    a.instanceIds = scratch.instanceIds;
    return a;
}

// Same layout and same scratch lifetime as makeObjVertexArrays, but one corner count sizes all the
// arrays. `copies` must be at least 1, because copy 0 is loaded whatever its value.
VertexArrays makeCacheVertexArrays(const CachedGroup& group, int copies, VertexScratch& scratch) {
    const std::size_t p = group.cornerCount;
    const auto k = static_cast<std::size_t>(copies);
    VertexArrays a;
    a.cornerCount = static_cast<std::int32_t>(p);
    a.copies = copies;

    a.positions = SharedFloats::allocate(3 * p * k);
    le::loadF32s(a.positions.data(), group.positions, 3 * p);
    replicateCopies(a.positions.data(), 3 * p, copies);

    a.normals = SharedFloats::allocate(3 * p * k);
    le::loadF32s(a.normals.data(), group.normals, 3 * p);
    replicateCopies(a.normals.data(), 3 * p, copies);

    scratch.texCoords.resize(2 * p * k);
    le::loadF32s(scratch.texCoords.data(), group.texCoords, 2 * p);
    replicateCopies(scratch.texCoords.data(), 2 * p, copies);
    a.texCoords = scratch.texCoords;

    fillInstanceIds(scratch.instanceIds, p, copies);
    a.instanceIds = scratch.instanceIds;
    return a;
}

} // namespace kestrava
