// libFuzzer target for the OBJ parse: any bytes must parse without a fault,
// keep the corner lists consistent, and agree exactly with the literal
// istream reading of the same rules.
#include "mesh/ObjParser.h"
#include "tests/mesh/ObjReferenceReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static kestrava::ObjParser parser;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const kestrava::ObjCorners& corners = parser.parse(text);
    std::size_t next = 0;
    for (const kestrava::ObjGroupSpan& g : corners.groups) {
        if (g.firstCorner != next || g.cornerCount == 0 || g.cornerCount % 3 != 0) {
            std::abort();
        }
        next += g.cornerCount;
    }
    if (next != corners.positions.size() || next != corners.normals.size() ||
        next != corners.texCoords.size()) {
        std::abort();
    }
    // The reference is slow; long inputs only get the checks above.
    if (size < 4096) {
        kestrava::testing::ObjReferenceReader reference;
        if (!kestrava::testing::sameCorners(corners, reference.read(text))) {
            std::abort();
        }
    }
    return 0;
}
