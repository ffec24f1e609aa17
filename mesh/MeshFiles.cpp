// Cache-or-OBJ loading. The cache goes to a temporary file first and is renamed
// into place, so a crash or a full disk never leaves a short cache that a
// later start would trust. A cache in the shared fallback folder outlives the
// data it came from (an upgraded or second install), so it carries the key
// of its OBJ file and is used only for that very file.
#include "mesh/MeshFiles.h"

#include "files/AtomicWrite.h"
#include "files/FileBytes.h"
#include "files/Folders.h"
#include "mesh/MeshCacheFormat.h"
#include "mesh/MeshCacheKey.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kestrava {

namespace {

bool readCacheFile(Mesh& mesh, const std::string& path, MeshLoadFlags flags) {
    std::ifstream cache(path, std::ios::binary);
    return cache.good() && mesh.readCache(cache, flags);
}

// The key of the OBJ file as it is now; false when it cannot be read.
bool currentObjKey(const std::string& objPath, ObjKey& key) {
    struct stat info {};
    std::string bytes;
    if (::stat(objPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        !readFileBytes(objPath, bytes)) {
        return false;
    }
    key = objKey(bytes, std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec);
    return true;
}

bool readFallbackFile(Mesh& mesh, const std::string& path, const ObjKey& key, MeshLoadFlags flags) {
    std::string bytes;
    if (!readFileBytes(path, bytes)) {
        return false;
    }
    const std::size_t header = matchKeyHeader(bytes, key);
    if (header == 0) {
        return false;
    }
    std::istringstream cache(bytes.substr(header));
    return mesh.readCache(cache, flags);
}

// The data folder as the system resolves it, so "data/" and its absolute
// path share one fallback cache.
std::string canonicalFolder(const std::string& directory) {
    char resolved[PATH_MAX];
    return ::realpath(directory.empty() ? "." : directory.c_str(), resolved) != nullptr
               ? std::string(resolved)
               : directory;
}

} // namespace

MeshSource loadMeshWithCache(Mesh& mesh, const std::string& directory, const std::string& objName,
                             MeshLoadFlags flags, const std::string& fallbackDirectory) {
    const std::string cachePath = directory + objName + ".bin";
    if (readCacheFile(mesh, cachePath, flags)) {
        mesh.setName(objName);
        return MeshSource::Cache;
    }
    const std::string objPath = directory + objName;
    const std::string fallbackPath =
        fallbackDirectory.empty()
            ? std::string()
            : fallbackDirectory + "/" + fallbackCacheName(objName, canonicalFolder(directory));
    ObjKey key;
    const bool haveKey = !fallbackPath.empty() && currentObjKey(objPath, key);
    if (haveKey && readFallbackFile(mesh, fallbackPath, key, flags)) {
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
    if (!writeFileAtomically(cachePath, bytes, error) && haveKey &&
        makeFolders(fallbackDirectory, 0700, error)) {
        std::string keyed;
        keyed.reserve(bytes.size() + 64);
        appendKeyHeader(key, keyed);
        keyed += bytes;
        writeFileAtomically(fallbackPath, keyed, error);
    }
    return MeshSource::ObjFile;
}

} // namespace kestrava
