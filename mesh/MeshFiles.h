// The choice between a mesh's cache file and its OBJ file, as the asset store
// makes it at registration. Needs a current GL context; touches only
// directory + objName and directory + objName + ".bin" (and a temp beside it).
#pragma once

#include "mesh/Mesh.h"
#include "mesh/MeshLoadFlags.h"

#include <string>

namespace kestrava {

enum class MeshSource { Cache, ObjFile, Missing };

// A cache file that opens and passes every check is used as it is, however
// old; otherwise the OBJ file is read and, if it opened, a fresh cache is
// written beside it. When neither works the mesh stays empty.
MeshSource loadMeshWithCache(Mesh& mesh, const std::string& directory, const std::string& objName,
                             MeshLoadFlags flags);

} // namespace kestrava
