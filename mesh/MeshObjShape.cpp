// Mesh::loadObjShape: file bytes through the OBJ parser into groups and
// bounds, with no GL, so a run without a context gets the same shape (and
// the same bounds, to the bit) as the game that uploads it.
#include "files/FileBytes.h"
#include "mesh/Mesh.h"
#include "mesh/ObjGroupBuilder.h"
#include "mesh/ObjParser.h"

namespace kestrava {

bool Mesh::loadObjShape(const std::string& name, MeshLoadFlags flags,
                        const std::string& directory) {
    std::string text;
    if (!readFileBytes(directory + name, text)) {
        return false;
    }
    ObjParser parser;
    const ObjParse& parse = parser.parse(text);
    for (const ObjGroupSpan& span : parse.groups) {
        appendGroup(makeObjGroup(parse, span, flags));
    }
    computeBounds();
    name_ = name;
    loaded_ = true;
    return true;
}

} // namespace kestrava
