// Cache-or-OBJ loading. The cache goes to a temporary file first and is renamed
// into place, so a crash or a full disk never leaves a short cache that a
// later start would trust.
#include "mesh/MeshFiles.h"

#include <cstdio>
#include <fstream>

namespace kestrava {

namespace {

void writeCacheFile(const Mesh& mesh, const std::string& path) {
    const std::string temp = path + ".tmp";
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out.good()) {
        return;
    }
    mesh.writeCache(out);
    // close() inside writeCache sets failbit when the last bytes did not land.
    if (out.fail() || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
    }
}

} // namespace

MeshSource loadMeshWithCache(Mesh& mesh, const std::string& directory, const std::string& objName,
                             MeshLoadFlags flags) {
    const std::string cachePath = directory + objName + ".bin";
    {
        std::ifstream cache(cachePath, std::ios::binary);
        if (cache.good() && mesh.readCache(cache, flags)) {
            mesh.setName(objName);
            return MeshSource::Cache;
        }
    }
    // No cache is written for a missing OBJ file: an empty cache would hide
    // the OBJ file once it appears.
    if (!mesh.loadObj(objName, flags, directory)) {
        return MeshSource::Missing;
    }
    writeCacheFile(mesh, cachePath);
    return MeshSource::ObjFile;
}

} // namespace kestrava
