// Mesh::readCache: the whole stream is read and validated first, and only a
// file that passes every check is uploaded, so a damaged cache never leaves a
// half-filled mesh behind.
#include "files/FileBytes.h"
#include "mesh/MaxInstances.h"
#include "mesh/Mesh.h"
#include "mesh/MeshCacheFormat.h"
#include "mesh/VertexUpload.h"

namespace kestrava {

bool Mesh::readCache(std::istream& in, MeshLoadFlags flags) {
    thread_local std::string bytes;
    thread_local std::vector<CachedGroup> records;
    if (!readStreamBytes(in, bytes) || !decodeMeshCache(bytes, records)) {
        return false;
    }
    const int copies = flags.instanced ? kMaxInstances : 1;
    for (const CachedGroup& record : records) {
        MeshGroup group;
        uploadVertexArrays(group, makeCacheVertexArrays(record, copies, loaderScratch()));
        group.material = record.material;
        group.boundsMin = record.boundsMin;
        group.boundsMax = record.boundsMax;
        group.extent = record.extent;
        group.flags = flags;
        appendGroup(std::move(group));
    }
    computeBounds();
    loaded_ = true;
    return true;
}

} // namespace kestrava
