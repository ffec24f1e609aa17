// OBJ text output. The game's reader takes every word as a possible keyword,
// so the header comment holds no word that is a record name, and every face
// follows its group's `g` line (faces before the first `g` would be dropped).
#include "tools/assetgen/ObjWriter.h"

#include <cmath>
#include <cstdio>

namespace kestrava::assetgen {
namespace {

// Fixed six decimals, and no "-0.000000": the text stays identical whatever
// sign a rounded zero had.
void appendNumber(std::string& out, double value) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.6f", value);
    if (std::string(buf) == "-0.000000") {
        std::snprintf(buf, sizeof buf, "%.6f", 0.0);
    }
    out += ' ';
    out += buf;
}

} // namespace

std::string writeObjText(const MeshModel& mesh) {
    std::string out = "# Kestrava assetgen mesh " + mesh.fileName + "\n";
    size_t base = 1;
    for (const MeshGroup& g : mesh.groups) {
        out += "g " + g.name + "\n";
        out += "usemtl " + g.material + "\n";
        for (const Vertex& v : g.vertices) {
            out += "v";
            appendNumber(out, v.position.x);
            appendNumber(out, v.position.y);
            appendNumber(out, v.position.z);
            out += "\n";
        }
        for (const Vertex& v : g.vertices) {
            out += "vt";
            appendNumber(out, v.u);
            appendNumber(out, v.v);
            out += "\n";
        }
        for (const Vertex& v : g.vertices) {
            out += "vn";
            appendNumber(out, v.normal.x);
            appendNumber(out, v.normal.y);
            appendNumber(out, v.normal.z);
            out += "\n";
        }
        for (const auto& t : g.triangles) {
            out += "f";
            for (uint32_t idx : t) {
                std::string i = std::to_string(base + idx);
                out += " " + i + "/" + i + "/" + i;
            }
            out += "\n";
        }
        base += g.vertices.size();
    }
    return out;
}

} // namespace kestrava::assetgen
