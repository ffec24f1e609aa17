// A slow, literal reading of the OBJ token rules with std::istream, the way
// the rules are worded: the yardstick that the fast parser, with its corners
// expanded by the group builder, is compared with by the tests and the
// fuzzer. Never used by the game.
#pragma once

#include "mesh/ObjGroupBuilder.h"
#include "mesh/ObjParser.h"

#include <cctype>
#include <cstring>
#include <locale>
#include <sstream>
#include <string>

namespace kestrava::testing {

// Corners of every kept group, end to end, in file order, expanded to values.
struct ObjCorners {
    // The three lists run in parallel: entry i of each belongs to the same corner, and the spans
    // in groups index all of them alike.
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<TexCoord> texCoords;
    std::vector<ObjGroupSpan> groups;
};

// The parse result as the game sees it: each group built by makeObjGroup,
// its lists put end to end.
inline ObjCorners expandObjParse(const ObjParse& parse) {
    ObjCorners out;
    for (const ObjGroupSpan& span : parse.groups) {
        const MeshGroup g = makeObjGroup(parse, span, MeshLoadFlags{});
        // The span has to be recorded before the inserts, while the size of the output list is
        // still the index of this group's first corner.
        out.groups.push_back(
            ObjGroupSpan{out.positions.size(), g.positions.size(), g.material.kind});
        out.positions.insert(out.positions.end(), g.positions.begin(), g.positions.end());
        out.normals.insert(out.normals.end(), g.normals.begin(), g.normals.end());
        out.texCoords.insert(out.texCoords.end(), g.texCoords.begin(), g.texCoords.end());
    }
    return out;
}

// Serves one text per object: the records and the output are members that read never clears, so a
// second call would add to the first.
class ObjReferenceReader {
  public:
    ObjCorners read(std::string_view text) {
        std::istringstream in{std::string(text)};
        in.imbue(std::locale::classic());
        ObjGroupSpan current;
        bool first = true;
        // Closes the current group. Its count is whatever the position list gained since the group
        // began, and a group that gained nothing is left out.
        auto finish = [&] {
            current.cornerCount = out_.positions.size() - current.firstCorner;
            if (current.cornerCount != 0) {
                out_.groups.push_back(current);
            }
        };
        std::string token;
        while (in.good()) {
            // When only white space remains, extraction fails and leaves the string as it was;
            // without this the previous keyword would be acted on twice.
            token.clear();
            in >> token;
            if (token == "g") {
                if (first) {
                    // The first g throws away the corners collected so far. Without any g this
                    // never runs, and the closing finish keeps them as one group.
                    out_.positions.resize(current.firstCorner);
                    out_.normals.resize(current.firstCorner);
                    out_.texCoords.resize(current.firstCorner);
                } else {
                    finish();
                }
                first = false;
                // Must follow the cut or the finish above, since the new start is read from the
                // list's size. The kind does not carry over from the last group.
                current = ObjGroupSpan{out_.positions.size(), 0, MaterialKind::Metal};
                // The name is not used, but it has to be consumed. It is the next word even across
                // a line end, so a bare g swallows the keyword below it.
                std::string name;
                in >> name;
            } else if (token == "usemtl") {
                std::string name;
                if (in >> name) {
                    current.kind = materialKindFromName(name);
                }
            } else if (token == "f") {
                // Faces are bound to their line, unlike v, vn and vt, whose numbers may continue
                // on the next. A carriage return left at the end is white space to the face's own
                // stream.
                std::string line;
                std::getline(in, line);
                face(line);
            } else if (token == "mtllib") {
                std::string line;
                std::getline(in, line);
            } else if (token == "v" || token == "vn") {
                Vec3 r;
                in >> r.x >> r.y >> r.z;
                // A failed number ends the whole reading and drops its record, but corners
                // gathered earlier still reach finish. A number that merely touches the end of the
                // text does not fail, so a last line without line end counts.
                if (in.fail()) {
                    break;
                }
                (token == "v" ? v_ : vn_).push_back(r);
            } else if (token == "vt") {
                TexCoord r;
                in >> r.u >> r.v;
                if (in.fail()) {
                    break;
                }
                vt_.push_back(r);
            }
        }
        finish();
        return out_;
    }

  private:
    struct Vertex {
        // Indices are zero-based. t and n mean something only if the matching flag is set;
        // otherwise the corner gets zeros.
        std::size_t p = 0, t = 0, n = 0;
        bool hasT = false, hasN = false;
    };

    // Digits only, 1 to the list size; anything else refuses the face.
    static bool index(const std::string& s, std::size_t at, std::size_t size, std::size_t& out) {
        // Testing the first character refuses signs: the stream alone would read "+2" as 2. The
        // length test catches tokens such as "1/", where nothing follows the slash.
        if (at >= s.size() || !std::isdigit(static_cast<unsigned char>(s[at]))) {
            return false;
        }
        std::istringstream in(s.substr(at));
        unsigned long long n = 0;
        in >> n;
        if (in.fail() || n == 0 || n > size || n > 0xFFFFFFFFull) {
            return false;
        }
        out = static_cast<std::size_t>(n - 1);
        return true;
    }

    bool vertex(const std::string& tok, Vertex& v) const {
        const auto s1 = tok.find('/');
        const auto s2 = tok.rfind('/');
        // The limit is the number of records read so far, so a face cannot refer to a record
        // further down the file.
        if (!index(tok, 0, v_.size(), v.p)) {
            return false;
        }
        // Has to come before the slash comparisons: with no slash both positions are npos, equal,
        // and would pass for the single-slash form.
        if (s1 == std::string::npos) {
            return true;
        }
        // Adjacent slashes, as in 2//1, mean position and normal. One slash, as in 3/1, means
        // position and texture coordinate. In 1/2/3 the slashes are at 1 and 3, so the other two
        // indices start at 2 and 4. For 1/2/3/ the last slash is at 5, nothing follows it, and the
        // token is refused.
        if (s2 == s1 + 1) {
            v.hasN = true;
            return index(tok, s2 + 1, vn_.size(), v.n);
        }
        if (s1 == s2) {
            v.hasT = true;
            return index(tok, s2 + 1, vt_.size(), v.t);
        }
        v.hasT = v.hasN = true;
        return index(tok, s1 + 1, vt_.size(), v.t) && index(tok, s2 + 1, vn_.size(), v.n);
    }

    // Adds three entries to each list, zeros where the token gave no index, which keeps the lists
    // equally long.
    void triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
        for (const Vertex* x : {&a, &b, &c}) {
            out_.positions.push_back(v_[x->p]);
        }
        for (const Vertex* x : {&a, &b, &c}) {
            out_.normals.push_back(x->hasN ? vn_[x->n] : Vec3{});
        }
        for (const Vertex* x : {&a, &b, &c}) {
            out_.texCoords.push_back(x->hasT ? vt_[x->t] : TexCoord{});
        }
    }

    void face(const std::string& line) {
        std::istringstream in(line);
        std::vector<Vertex> vs;
        std::string tok;
        while (in >> tok) {
            Vertex v;
            if (!vertex(tok, v)) {
                // Nothing has been emitted yet, so one bad token drops the whole face and leaves
                // no partial triangle.
                return;
            }
            vs.push_back(v);
        }
        if (vs.size() == 3) {
            triangle(vs[0], vs[1], vs[2]);
        } else if (vs.size() == 4) {
            // A quad 1 2 3 4 becomes 1 3 2 and 1 4 3, which is the reverse of the winding a plain
            // triangle keeps.
            triangle(vs[0], vs[2], vs[1]);
            triangle(vs[0], vs[3], vs[2]);
        }
    }

    std::vector<Vec3> v_, vn_;
    std::vector<TexCoord> vt_;
    ObjCorners out_;
};

// Exact equality, doubles compared by their bits.
inline bool sameCorners(const ObjCorners& a, const ObjCorners& b) {
    auto bits = [](const auto& x, const auto& y) {
        // The sizes are compared first because memcmp reads the same number of bytes from both,
        // and empty lists are settled before it because their data pointer may be null.
        return x.size() == y.size() &&
               (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof(x[0])) == 0);
    };
    if (a.groups.size() != b.groups.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.groups.size(); ++i) {
        if (a.groups[i].firstCorner != b.groups[i].firstCorner ||
            a.groups[i].cornerCount != b.groups[i].cornerCount ||
            a.groups[i].kind != b.groups[i].kind) {
            return false;
        }
    }
    return bits(a.positions, b.positions) && bits(a.normals, b.normals) &&
           bits(a.texCoords, b.texCoords);
}

} // namespace kestrava::testing
