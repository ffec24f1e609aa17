// Cache-or-OBJ loading. The cache goes to a temporary file first and is renamed
// into place, so a crash or a full disk never leaves a short cache that a
// later start would trust.
#include "mesh/MeshFiles.h"

#include "files/AtomicWrite.h"
#include "mesh/MeshCacheFormat.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace kestrava {

namespace {

namespace fs = std::filesystem;

bool readCacheFile(Mesh& mesh, const std::string& path, MeshLoadFlags flags) {
    std::ifstream cache(path, std::ios::binary);
    return cache.good() && mesh.readCache(cache, flags);
}

// A cache in the shared fallback folder outlives the data it came from (a
// reinstalled or updated game): one older than its OBJ file is not trusted.
bool isStale(const std::string& cachePath, const std::string& objPath) {
    std::error_code error;
    const fs::file_time_type obj = fs::last_write_time(objPath, error);
    if (error) {
        return false; // no OBJ file to be newer than
    }
    const fs::file_time_type cache = fs::last_write_time(cachePath, error);
    return error || cache < obj;
}

} // namespace

MeshSource loadMeshWithCache(Mesh& mesh, const std::string& directory, const std::string& objName,
                             MeshLoadFlags flags, const std::string& fallbackDirectory) {
    const std::string cachePath = directory + objName + ".bin";
    const std::string fallbackPath =
        fallbackDirectory.empty() ? std::string() : fallbackDirectory + "/" + objName + ".bin";
    if (readCacheFile(mesh, cachePath, flags) ||
        (!fallbackPath.empty() && !isStale(fallbackPath, directory + objName) &&
         readCacheFile(mesh, fallbackPath, flags))) {
        mesh.setName(objName);
        return MeshSource::Cache;
    }
    // No cache is written for a missing OBJ file: an empty cache would hide
    // the OBJ file once it appears.
    if (!mesh.loadObj(objName, flags, directory)) {
        return MeshSource::Missing;
    }
    std::string bytes;
    encodeMeshCache(mesh, bytes);
    std::string error;
    if (!writeFileAtomically(cachePath, bytes, error) && !fallbackPath.empty()) {
        std::error_code ignored;
        fs::create_directories(fallbackDirectory, ignored);
        writeFileAtomically(fallbackPath, bytes, error);
    }
    return MeshSource::ObjFile;
}

} // namespace kestrava
