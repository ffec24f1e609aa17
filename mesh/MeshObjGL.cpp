// Mesh::loadObj: file bytes through the OBJ parser, then one GPU upload per
// group. The parse itself is pure (ObjParser.cpp).
#include "files/FileBytes.h"
#include "mesh/Mesh.h"
#include "mesh/ObjGroupBuilder.h"
#include "mesh/ObjParser.h"

namespace kestrava {

bool Mesh::loadObj(const std::string& name, MeshLoadFlags flags, const std::string& directory) {
    std::string text;
    if (!readFileBytes(directory + name, text)) {
        return false;
    }
    ObjParser parser;
    const ObjParse& parse = parser.parse(text);
    for (const ObjGroupSpan& span : parse.groups) {
        MeshGroup group = makeObjGroup(parse, span, flags);
        group.buildBuffers();
        appendGroup(std::move(group));
    }
    computeBounds();
    name_ = name;
    loaded_ = true;
    return true;
}

} // namespace kestrava
