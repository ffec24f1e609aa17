// The OBJ tokenizer. Its quirks are deliberate and shared with every mesh file
// the game ships: tokens are read word by word with no line structure except
// after "f" and "mtllib", so a comment's "f" starts a face and a "g" at the
// end of a line takes the next line's first word as its name. CR, tabs and
// the other C whitespace separate words like spaces do.
#include "mesh/ObjParser.h"

#include "mesh/ObjNumber.h"

#include <cstring>

namespace kestrava {

namespace {

const char* findLineEnd(const char* p, const char* end) {
    const void* nl = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
    return nl ? static_cast<const char*>(nl) : end;
}

const char* skipSpace(const char* p, const char* end) {
    while (p != end && isObjSpace(*p)) {
        ++p;
    }
    return p;
}

const char* skipWord(const char* p, const char* end) {
    while (p != end && !isObjSpace(*p)) {
        ++p;
    }
    return p;
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

} // namespace

MaterialKind materialKindFromName(std::string_view name) {
    if (startsWith(name, "Fire")) {
        return MaterialKind::Fire;
    }
    if (startsWith(name, "Glass")) {
        return MaterialKind::Glass;
    }
    return MaterialKind::Metal;
}

namespace {

// Digits at p, stopping at the first non-digit; no digits gives 0 (invalid).
std::uint64_t digitsAt(const char*& p, const char* end) {
    std::uint64_t value = 0;
    while (p != end && isDigit(*p) && value <= 0xFFFFFFFFu) {
        value = value * 10 + static_cast<std::uint64_t>(*p - '0');
        ++p;
    }
    return value;
}

} // namespace

bool ObjParser::parseFaceVertex(const char* begin, const char* end, FaceVertex& out) const {
    const std::size_t positions = result_.vertexRecords.size();
    const std::size_t texCoords = result_.texCoordRecords.size();
    const std::size_t normals = result_.normalRecords.size();
    // The common "v/vt/vn" shape in one pass; anything else takes the general
    // route below, which gives the same answer for this shape.
    const char* q = begin;
    const std::uint64_t v = digitsAt(q, end);
    if (q != end && *q == '/') {
        const std::uint64_t t = digitsAt(++q, end);
        // An empty texture number is the "v//vn" shape: not this path.
        if (t != 0 && q != end && *q == '/') {
            const std::uint64_t n = digitsAt(++q, end);
            if (q == end) {
                out.positionIndex = static_cast<std::uint32_t>(v - 1);
                out.texCoordIndex = static_cast<std::uint32_t>(t - 1);
                out.normalIndex = static_cast<std::uint32_t>(n - 1);
                return v != 0 && v <= positions && t != 0 && t <= texCoords && n != 0 &&
                       n <= normals;
            }
        }
    }
    const char* s1 = nullptr;
    const char* s2 = nullptr;
    for (const char* p = begin; p != end; ++p) {
        if (*p == '/') {
            s1 = s1 ? s1 : p;
            s2 = p;
        }
    }
    // OBJ counts from 1; index 0, a missing number and any entry past the end
    // of its list make the whole face invalid instead of reading outside it.
    std::uint32_t number = 0;
    if (!readObjIndex(begin, end, number) || number == 0 || number > positions) {
        return false;
    }
    out.positionIndex = number - 1;
    out.texCoordIndex = kNoObjRecord;
    out.normalIndex = kNoObjRecord;
    if (s1 == nullptr) {
        return true;
    }
    const bool texOnly = s1 == s2;
    const bool normalOnly = s2 == s1 + 1;
    if (!normalOnly) {
        if (!readObjIndex(s1 + 1, end, number) || number == 0 || number > texCoords) {
            return false;
        }
        out.texCoordIndex = number - 1;
    }
    if (!texOnly) {
        if (!readObjIndex(s2 + 1, end, number) || number == 0 || number > normals) {
            return false;
        }
        out.normalIndex = number - 1;
    }
    return true;
}

void ObjParser::addFace(const char* begin, const char* end) {
    FaceVertex v[4];
    int count = 0;
    for (const char* p = skipSpace(begin, end); p != end; p = skipSpace(p, end)) {
        const char* wordEnd = skipWord(p, end);
        if (count == 4 || !parseFaceVertex(p, wordEnd, v[count])) {
            return;
        }
        ++count;
        p = wordEnd;
    }
    if (count == 3) {
        FaceVertex* out = result_.corners.extend(3);
        out[0] = v[0];
        out[1] = v[1];
        out[2] = v[2];
    } else if (count == 4) {
        // The quad is split with both triangles turned the other way round.
        FaceVertex* out = result_.corners.extend(6);
        out[0] = v[0];
        out[1] = v[2];
        out[2] = v[1];
        out[3] = v[0];
        out[4] = v[3];
        out[5] = v[2];
    }
}

const ObjParse& ObjParser::parse(std::string_view text) {
    result_.vertexRecords.clear();
    result_.normalRecords.clear();
    result_.texCoordRecords.clear();
    result_.corners.clear();
    result_.groups.clear();

    ObjGroupSpan current;
    bool first = true;
    auto finishGroup = [&] {
        current.cornerCount = result_.corners.size() - current.firstCorner;
        if (current.cornerCount != 0) {
            result_.groups.push_back(current);
        }
    };

    const char* p = text.data();
    const char* const end = p + text.size();
    for (;;) {
        p = skipSpace(p, end);
        if (p == end) {
            break;
        }
        const char* wordStart = p;
        p = skipWord(p, end);
        const std::string_view word(wordStart, static_cast<std::size_t>(p - wordStart));

        if (word == "f") {
            const char* lineEnd = findLineEnd(p, end);
            addFace(p, lineEnd);
            p = lineEnd == end ? end : lineEnd + 1;
        } else if (word == "v" || word == "vn") {
            Vec3 r;
            const char* q = readObjDouble(p, end, r.x);
            q = q ? readObjDouble(q, end, r.y) : nullptr;
            q = q ? readObjDouble(q, end, r.z) : nullptr;
            if (q == nullptr) {
                // A number that does not read ends the file, record dropped.
                break;
            }
            (word == "v" ? result_.vertexRecords : result_.normalRecords).push_back(r);
            p = q;
        } else if (word == "vt") {
            TexCoord r;
            const char* q = readObjDouble(p, end, r.u);
            q = q ? readObjDouble(q, end, r.v) : nullptr;
            if (q == nullptr) {
                break;
            }
            result_.texCoordRecords.push_back(r);
            p = q;
        } else if (word == "g") {
            if (first) {
                // The first `g` replaces the group without finishing it, so
                // faces above it are dropped.
                result_.corners.truncate(current.firstCorner);
            } else {
                finishGroup();
            }
            first = false;
            current = ObjGroupSpan{result_.corners.size(), 0, MaterialKind::Metal};
            // The name is the next word wherever it stands, even on the next line.
            p = skipWord(skipSpace(p, end), end);
        } else if (word == "usemtl") {
            const char* nameStart = skipSpace(p, end);
            p = skipWord(nameStart, end);
            if (p != nameStart) {
                current.kind = materialKindFromName(
                    std::string_view(nameStart, static_cast<std::size_t>(p - nameStart)));
            }
        } else if (word == "mtllib") {
            const char* lineEnd = findLineEnd(p, end);
            p = lineEnd == end ? end : lineEnd + 1;
        }
        // Any other word is passed over alone; the rest of its line is read on.
    }
    finishGroup();
    return result_;
}

} // namespace kestrava
