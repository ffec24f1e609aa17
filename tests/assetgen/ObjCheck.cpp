// Token-level OBJ checker. Every word is a possible keyword, as in the game's
// reader, so a comment holding "f" or a "g" at a line end shows up as a fault.
#include "ObjCheck.h"

#include <sstream>

namespace kestrava::testing {
namespace {

// Numbers as the file writes them, counted from one. The zero defaults lie below the valid range.
struct Index {
    long v = 0, vt = 0, vn = 0;
};

// Accepts exactly three numbers joined by slashes: "5/2/7" passes, "5//7" fails on the missing
// middle number, and "5/2/7/1" fails because a slash is left over. The stream is tested before
// peek, since peeking at a stream already at its end sets its fail bit.
bool parseIndex(const std::string& token, Index& out) {
    std::istringstream in(token);
    char s1 = 0, s2 = 0;
    in >> out.v >> s1 >> out.vt >> s2 >> out.vn;
    return in && s1 == '/' && s2 == '/' && in.peek() == EOF;
}

} // namespace

// Takes the text in one pass and keeps going after a fault, so one call can report several. Faces
// are resolved against the records read so far, so a face naming a vertex defined further down is
// a fault.
ObjCheck checkObjText(const std::string& text) {
    ObjCheck result;
    std::vector<std::array<double, 3>> positions, normals;
    std::vector<std::array<double, 2>> texCoords;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    bool expectMaterial = false;
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream words(line);
        std::string word;
        words >> word;
        std::string where = "line " + std::to_string(lineNo) + ": ";
        if (lineNo == 1) {
            if (word != "#") {
                result.faults.push_back(where + "no header comment");
            }
            // Compares whole words, so "surface" passes although it contains an f.
            for (std::string w; words >> w;) {
                if (w == "f" || w == "g" || w == "v" || w == "vn" || w == "vt" || w == "usemtl" ||
                    w == "mtllib") {
                    result.faults.push_back(where + "keyword '" + w + "' in the comment");
                }
            }
            continue;
        }
        // A blank line after g counts as a fault too, because its word is empty.
        if (expectMaterial && word != "usemtl") {
            result.faults.push_back(where + "group without usemtl right after it");
        }
        // Cleared before the record is handled, so that a g on this line can set it again.
        expectMaterial = false;
        if (word == "g") {
            ObjGroup g;
            if (!(words >> g.name)) {
                result.faults.push_back(where + "g without a name on its line");
            }
            // Added even without a name, so the usemtl and faces that follow still have a group to
            // go to.
            result.groups.push_back(g);
            expectMaterial = true;
        } else if (word == "usemtl") {
            // The empty test comes first because back() needs at least one group.
            if (result.groups.empty() || !(words >> result.groups.back().material)) {
                result.faults.push_back(where + "usemtl outside a group or without a name");
            }
        } else if (word == "v" || word == "vn") {
            std::array<double, 3> p{};
            // A bad record is reported but still stored, so later ones keep their numbers: after a
            // bad third v, index 4 still means the fourth.
            if (!(words >> p[0] >> p[1] >> p[2])) {
                result.faults.push_back(where + "bad " + word);
            }
            (word == "v" ? positions : normals).push_back(p);
        } else if (word == "vt") {
            std::array<double, 2> t{};
            if (!(words >> t[0] >> t[1])) {
                result.faults.push_back(where + "bad vt");
            }
            texCoords.push_back(t);
        } else if (word == "f") {
            if (result.groups.empty()) {
                result.faults.push_back(where + "face before the first group");
                continue;
            }
            std::vector<Index> idx;
            for (std::string tok; words >> tok;) {
                Index i;
                if (!parseIndex(tok, i)) {
                    result.faults.push_back(where + "face token '" + tok + "' is not v/vt/vn");
                    continue;
                }
                // With 8 positions, 1 to 8 pass; 0 and negative indices are refused.
                if (i.v < 1 || i.v > static_cast<long>(positions.size()) || i.vt < 1 ||
                    i.vt > static_cast<long>(texCoords.size()) || i.vn < 1 ||
                    i.vn > static_cast<long>(normals.size())) {
                    result.faults.push_back(where + "face index out of range in '" + tok + "'");
                    continue;
                }
                idx.push_back(i);
            }
            // Rejected tokens are not counted, so a quad with one bad token goes on as a triangle,
            // its fault already recorded.
            if (idx.size() != 3 && idx.size() != 4) {
                result.faults.push_back(where + "face with " + std::to_string(idx.size()) +
                                        " usable corners");
                continue;
            }
            // Copies the values, so the result does not depend on the local lists. The range check
            // above keeps each index minus one inside its list.
            auto corner = [&](const Index& i) {
                return ObjCorner{positions[static_cast<size_t>(i.v - 1)],
                                 normals[static_cast<size_t>(i.vn - 1)],
                                 texCoords[static_cast<size_t>(i.vt - 1)]};
            };
            auto& corners = result.groups.back().corners;
            // A triangle keeps its file order; a quad gives six corners, two triangles sharing the
            // edge between corners 0 and 2.
            std::vector<size_t> order = idx.size() == 3 ? std::vector<size_t>{0, 1, 2}
                                                        : std::vector<size_t>{0, 2, 1, 0, 3, 2};
            for (size_t k : order) {
                corners.push_back(corner(idx[k]));
            }
        } else if (!word.empty()) {
            // A # line after the first also ends up here.
            result.faults.push_back(where + "unexpected record '" + word + "'");
        }
    }
    return result;
}

} // namespace kestrava::testing
