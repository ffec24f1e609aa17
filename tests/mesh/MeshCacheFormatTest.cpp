// Cache bytes: the exact layout of small files, a round trip from OBJ text
// that keeps every value, and damaged files that must all be refused whole.
#include "mesh/MeshCacheFormat.h"
#include "mesh/LittleEndian.h"
#include "mesh/Mesh.h"
#include "mesh/ObjGroupBuilder.h"
#include "mesh/ObjParser.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

namespace kestrava {
namespace {

// Takes OBJ text the way a load without GL would: parse, build each kept group, then compute the
// mesh box once all groups are in, since that box is drawn from the groups. markLoaded comes last.
// The groups are built from spans of the parse result, so the parser has to outlive the loop.
Mesh meshFromObj(std::string_view text, MeshLoadFlags flags = {}) {
    ObjParser parser;
    const ObjParse& parse = parser.parse(text);
    Mesh mesh;
    for (const ObjGroupSpan& span : parse.groups) {
        mesh.appendGroup(makeObjGroup(parse, span, flags));
    }
    mesh.computeBounds();
    mesh.markLoaded();
    return mesh;
}

std::string encode(const Mesh& mesh) {
    std::string bytes;
    encodeMeshCache(mesh, bytes);
    return bytes;
}

// Compares bit patterns rather than values, so 0.0 and -0.0 count as different and a NaN would
// equal itself. Decoded boxes must come back without a single changed bit.
bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

TEST(MeshCacheFormat, OneTriangleIs207BytesInTheFixedLayout) {
    // The corners span 2, 3 and 1 along x, y and z, so each box value checked below differs from
    // its neighbours, and the extent must be the largest side, 3.
    const Mesh mesh = meshFromObj("v 0 0 0\nv 2 0 0\nv 0 3 -1\nvn 0 0 1\nvt 0.5 0.25\n"
                                  "g a\nusemtl GlassA\nf 1/1/1 2/1/1 3/1/1\n",
                                  {false, true, true});
    const std::string b = encode(mesh);
    // 207 is 4 for the group count, 19 for three single bytes and four counts, 36 + 36 + 24 for
    // three corners of positions, normals and texture coordinates, 80 for the material and box
    // block, and 8 for two markers. It is an ASSERT because the raw pointer reads below depend on
    // this length.
    ASSERT_EQ(b.size(), 207u);
    const char* p = b.data();
    EXPECT_EQ(le::loadU32(p), 1u);
    // The explicit length is needed because the literal holds zero bytes, which would otherwise
    // end the string after its first character.
    EXPECT_EQ(std::string(p + 4, 3), std::string("\x01\x00\x00", 3));
    EXPECT_EQ(le::loadU32(p + 7), 3u);                 // P
    EXPECT_EQ(le::loadF32(p + 11 + 2 * 12 + 4), 3.0f); // y of the third position
    EXPECT_EQ(le::loadU32(p + 47), 3u);                // C
    EXPECT_EQ(le::loadU32(p + 51), 3u);                // N
    EXPECT_EQ(le::loadF32(p + 55 + 8), 1.0f);          // z of the first normal
    EXPECT_EQ(le::loadU32(p + 91), 3u);                // T
    EXPECT_EQ(le::loadF32(p + 95 + 4), 0.25f);         // v of the first coordinate
    // Offset 119. The 19 gathers the three bytes at 4 and the counts P, C, N and T, each four
    // bytes wide, although they do not lie side by side in the file.
    const char* g = p + 4 + 19 + 36 + 36 + 24;         // B
    EXPECT_EQ(le::loadU32(g), 2u);                     // Glass
    EXPECT_EQ(le::loadF64(g + 4), 0.0);                // colour
    EXPECT_EQ(le::loadF64(g + 28 + 16), -1.0);         // boundsMin z
    EXPECT_EQ(le::loadF64(g + 52 + 8), 3.0);           // boundsMax y
    EXPECT_EQ(le::loadF32(g + 76), 3.0f);              // extent
    // The last eight bytes are the marker that closes the group, 0x1B, and the one that closes the
    // file, 0x1C, both little-endian.
    EXPECT_EQ(b.substr(199), std::string("\x1B\x00\x00\x00\x1C\x00\x00\x00", 8));
}

TEST(MeshCacheFormat, EmptyMeshIsEightBytesAndDecodesToNoGroups) {
    const std::string b = encode(Mesh{});
    EXPECT_EQ(b, std::string("\x00\x00\x00\x00\x1C\x00\x00\x00", 8));
    // Three leftover entries make sure that a successful decode replaces the caller's list instead
    // of adding to it.
    std::vector<CachedGroup> groups(3);
    EXPECT_TRUE(decodeMeshCache(b, groups));
    EXPECT_TRUE(groups.empty());
}

TEST(MeshCacheFormat, RoundTripKeepsCountsKindsBoxesAndFloats) {
    // The first group is a quad and so becomes six corners. The second gives normals but no
    // texture coordinates, so zeros must survive the trip too. It also names no material and must
    // come out as Metal, not as the Fire of the group before it.
    const Mesh mesh = meshFromObj("v 0.1 -7.25 1e-3\nv 1.3 2 3\nv -4 5.5 6\nv 9 9 9.75\n"
                                  "vn 0.6 0.8 0\nvt 0.1 0.7\n"
                                  "g fire\nusemtl FireHot\nf 1/1/1 2/1/1 3/1/1 4/1/1\n"
                                  "g hull\nf 4//1 2//1 3//1\n");
    ASSERT_EQ(mesh.groupCount(), 2u);
    const std::string bytes = encode(mesh); // the decoded views point into it
    std::vector<CachedGroup> groups;
    ASSERT_TRUE(decodeMeshCache(bytes, groups));
    ASSERT_EQ(groups.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const MeshGroup& m = mesh.group(i);
        const CachedGroup& c = groups[i];
        // The loops below index both sides by this count, so a mismatch has to stop the test here.
        ASSERT_EQ(c.cornerCount, m.positions.size());
        EXPECT_EQ(c.material.kind, m.material.kind);
        for (int a = 0; a < 3; ++a) {
            EXPECT_TRUE(sameBits(c.boundsMin[a], m.boundsMin[a]));
            EXPECT_TRUE(sameBits(c.boundsMax[a], m.boundsMax[a]));
        }
        EXPECT_EQ(std::bit_cast<std::uint32_t>(c.extent), std::bit_cast<std::uint32_t>(m.extent));
        for (std::size_t k = 0; k < c.cornerCount; ++k) {
            for (int a = 0; a < 3; ++a) {
                // Corner data is stored as 32-bit floats: 12 bytes per position or normal, 8 per
                // texture coordinate. The expected value is therefore the mesh's own value
                // narrowed to float, while the boxes above keep all 64 bits.
                EXPECT_EQ(le::loadF32(c.positions + 12 * k + 4 * a),
                          static_cast<float>(m.positions[k][a]));
                EXPECT_EQ(le::loadF32(c.normals + 12 * k + 4 * a),
                          static_cast<float>(m.normals[k][a]));
            }
            EXPECT_EQ(le::loadF32(c.texCoords + 8 * k), static_cast<float>(m.texCoords[k].u));
            EXPECT_EQ(le::loadF32(c.texCoords + 8 * k + 4), static_cast<float>(m.texCoords[k].v));
        }
    }
    EXPECT_EQ(groups[0].material.kind, MaterialKind::Fire);
    EXPECT_EQ(groups[1].material.kind, MaterialKind::Metal);
}

// Overwrites four bytes in a copy, so the length stays the same and the caller's good file can be
// damaged again. The offset must lie within the string.
std::string withU32(std::string b, std::size_t at, std::uint32_t v) {
    std::string field;
    le::appendU32(field, v);
    b.replace(at, 4, field);
    return b;
}

TEST(MeshCacheFormat, DamagedFilesAreRefusedWhole) {
    const std::string good = encode(meshFromObj("v 0 0 0\nv 1 0 0\nv 0 1 0\n"
                                                "f 1 2 3\ng b\nf 3 2 1\nf 1 3 2\n"));
    std::vector<CachedGroup> groups;
    ASSERT_TRUE(decodeMeshCache(good, groups));
    ASSERT_EQ(groups.size(), 1u); // faces before "g b" are dropped
    const std::size_t p = 7;      // P of the only record
    // Two kept faces make six corners, so the positions fill bytes 11 to 82, C sits at 83 and N at
    // 87.
    const std::size_t c = 11 + 12 * 6;
    const std::size_t n = c + 4;

    // Odd counts in a file whose sizes still add up.
    MeshGroup odd;
    // Built by hand because the parser emits whole triangles only. The three lists agree on two
    // corners, which leaves the multiple-of-3 rule as the reason to refuse.
    odd.positions.assign(2, Vec3{});
    odd.normals.assign(2, Vec3{});
    odd.texCoords.assign(2, TexCoord{});
    Mesh oddMesh;
    oddMesh.appendGroup(odd);

    struct Damage {
        const char* what;
        std::string bytes;
    };
    // The huge counts also probe the size arithmetic: 0x7FFFFFFF corners times 12 bytes does not
    // fit in 32 bits, so a wrapped product could not be trusted as a bounds check.
    std::vector<Damage> damaged = {
        {"a wrong group marker", withU32(good, good.size() - 8, 0x1C)},
        {"a wrong file marker", withU32(good, good.size() - 4, 0x1B)},
        {"a trailing byte", good + '\0'},
        {"a group count far past the end", withU32(good, 0, 0xFFFFFFFFu)},
        {"one group too many", withU32(good, 0, 2)},
        {"no groups but a record", withU32(good, 0, 0)},
        {"P far past the end", withU32(good, p, 0x7FFFFFFFu)},
        {"C unlike P", withU32(good, c, 7)},
        {"N far past the end", withU32(good, n, 0xFFFFFFFFu)},
        {"P, C, N, T not a multiple of 3", encode(oddMesh)},
    };
    // Tries each proper prefix, from the empty file up to one byte short, so a cut inside any
    // field or marker is covered.
    for (std::size_t len = 0; len < good.size(); ++len) {
        damaged.push_back({"truncated", good.substr(0, len)});
    }
    for (const Damage& d : damaged) {
        // Starts with one entry so that a refusal which merely leaves the output alone fails the
        // check below; refused input must leave an empty list.
        groups.assign(1, CachedGroup{});
        EXPECT_FALSE(decodeMeshCache(d.bytes, groups)) << d.what << " " << d.bytes.size();
        EXPECT_TRUE(groups.empty()) << d.what;
    }
}

} // namespace
} // namespace kestrava
