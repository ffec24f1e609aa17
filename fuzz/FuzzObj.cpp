// libFuzzer target for the OBJ parse: any bytes must parse without a fault,
// keep every corner index inside its list and the group spans consistent,
// and, once expanded by the group builder, agree exactly with the literal
// istream reading of the same rules.
#include "mesh/ObjParser.h"
#include "tests/mesh/ObjReferenceReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static kestrava::ObjParser parser;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const kestrava::ObjParse& parse = parser.parse(text);
    std::size_t next = 0;
    for (const kestrava::ObjGroupSpan& g : parse.groups) {
        if (g.firstCorner != next || g.cornerCount == 0 || g.cornerCount % 3 != 0) {
            std::abort();
        }
        next += g.cornerCount;
    }
    if (next != parse.corners.size()) {
        std::abort();
    }
    auto inside = [](std::uint32_t i, std::size_t size, bool optional) {
        return i < size || (optional && i == kestrava::kNoObjRecord);
    };
    for (const kestrava::FaceVertex& c : parse.corners) {
        if (!inside(c.positionIndex, parse.vertexRecords.size(), false) ||
            !inside(c.texCoordIndex, parse.texCoordRecords.size(), true) ||
            !inside(c.normalIndex, parse.normalRecords.size(), true)) {
            std::abort();
        }
    }
    // The reference is slow; long inputs only get the checks above.
    if (size < 4096) {
        kestrava::testing::ObjReferenceReader reference;
        if (!kestrava::testing::sameCorners(kestrava::testing::expandObjParse(parse),
                                            reference.read(text))) {
            std::abort();
        }
    }
    return 0;
}
