// The choice between a mesh's cache file and its OBJ file, as the asset store
// makes it at registration. Needs a current GL context; touches only
// directory + objName, directory + objName + ".bin", one file in the fallback
// directory named for the OBJ and its data folder, and a temporary file beside whichever it writes.
// Which fallback directory is the caller's business.
#pragma once

#include "mesh/Mesh.h"
#include "mesh/MeshLoadFlags.h"

#include <string>

namespace kestrava {

enum class MeshSource { Cache, ObjFile, Missing };

// A cache file beside the OBJ file that opens and passes every check is used
// as it is, however old. Next comes this data folder's one in
// `fallbackDirectory` (when not empty), if it was made from the OBJ file as
// it is now (MeshCacheKey.h). Otherwise the OBJ file is
// read and, if it opened, a fresh cache is written beside it or, where that
// folder refuses, into the fallback directory (created as needed). When
// neither works the mesh stays empty.
MeshSource loadMeshWithCache(Mesh& mesh, const std::string& directory, const std::string& objName,
                             MeshLoadFlags flags, const std::string& fallbackDirectory = {});

} // namespace kestrava
