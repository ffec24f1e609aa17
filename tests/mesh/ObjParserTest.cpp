// The OBJ parser's token rules and quirks, checked on small texts, on number
// edge cases against stream extraction, and on random token soup against the
// literal reference reader.
#include "mesh/ObjParser.h"
#include "mesh/ObjNumber.h"
#include "tests/mesh/ObjReferenceReader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <sstream>

namespace kestrava {
namespace {

// Vertex record n sits at x = n, so a group reads as the record numbers of its
// corners.
using Groups = std::vector<std::vector<double>>;
using testing::expandObjParse;
using testing::ObjCorners;

// Turns each group into the x values of its corners, cutting the shared position list by the
// group's first corner and count. A wrong span therefore shows up as wrong numbers, just as a
// wrong index does.
Groups cornerRecords(const ObjCorners& c) {
    Groups out;
    for (const ObjGroupSpan& g : c.groups) {
        std::vector<double> xs;
        for (std::size_t i = 0; i < g.cornerCount; ++i) {
            xs.push_back(c.positions[g.firstCorner + i].x);
        }
        out.push_back(xs);
    }
    return out;
}

const std::string kFour = "v 1 0 0\nv 2 0 0\nv 3 0 0\nv 4 0 0\n";

// The expected value holds one inner list per kept group; an empty outer list means that no group
// survived.
struct QuirkCase {
    const char* what;
    std::string text;
    Groups expected;
};

TEST(ObjParser, FollowsTheTokenRulesAndTheirQuirks) {
    // In the case of a g at a line end, the name swallowed is the v of the next line, so 4 0 0
    // become stray words and only three positions exist. That is why "f 1 2 4" is then dropped as
    // out of range. In the glued case the number stops before the f, which is then read as a
    // keyword of its own.
    const QuirkCase cases[] = {
        {"a triangle keeps its order", kFour + "f 1 2 3\n", {{1, 2, 3}}},
        {"spaces after the last token", kFour + "f 1 2 3   \t\n", {{1, 2, 3}}},
        {"a quad is split (A,C,B),(A,D,C)", kFour + "f 1 2 3 4\n", {{1, 3, 2, 1, 4, 3}}},
        {"two or five tokens add nothing", kFour + "f 1 2\nf 1 2 3 4 1\nf\n", {}},
        {"faces before the first g are dropped", kFour + "f 1 2 3\ng a\nf 2 3 4\n", {{2, 3, 4}}},
        {"no g gives one group", kFour + "f 1 2 3\nf 2 3 4\n", {{1, 2, 3, 2, 3, 4}}},
        {"every later g closes a group",
         kFour + "g a\nf 1 2 3\ng b\nf 2 3 4\n",
         {{1, 2, 3}, {2, 3, 4}}},
        {"groups without a triangle are left out", kFour + "g a\ng b\nf 1 2 3\ng c\n", {{1, 2, 3}}},
        {"a g at a line end eats the next word",
         "v 1 0 0\nv 2 0 0\nv 3 0 0\ng\nv 4 0 0\nf 1 2 3\nf 1 2 4\n",
         {{1, 2, 3}}},
        {"a comment's f is a face", kFour + "g a\n# f 1 2 3\n# object Box01\n", {{1, 2, 3}}},
        {"CR LF line ends", "v 1 0 0\r\nv 2 0 0\r\nv 3 0 0\r\ng a\r\nf 1 2 3\r\n", {{1, 2, 3}}},
        {"a last line without line end", kFour + "f 3 2 1", {{3, 2, 1}}},
        {"bad indices drop the face only",
         kFour + "f 0 1 2\nf 1 2 5\nf x 1 2\nf -1 2 3\nf 1/9 2 3\nf 1//9 2 3\nf 2 3 4\n",
         {{2, 3, 4}}},
        {"a failing number ends the file", kFour + "f 1 2 3\nv 5 0 zz\nf 2 3 4\n", {{1, 2, 3}}},
        {"a failing record is dropped", "v 1 0 0\nv 2 0 0\nv 3 0 0\nf 1 2 3\nv 4 0", {{1, 2, 3}}},
        {"extra numbers are stray words",
         "v 1 0 0 1\nv 2 0 0\nvt 1 2 3\nv 3 0 0\nf 1 2 3\n",
         {{1, 2, 3}}},
        {"a word glued to a number is read on", "v 1 0 0\nv 2 0 0\nv 3 0 0f 1 2 3\n", {{1, 2, 3}}},
        {"keywords match whole words only", kFour + "f1 2 3\nF 1 2 3\n", {}},
        {"mtllib skips its line", kFour + "mtllib f 1 2 3\n", {}},
        {"numbers may span lines", "v 1\n0\n0\nv 2 0 0 v 3 0 0 f 1 2 3", {{1, 2, 3}}},
    };
    // One parser serves all cases, so records or groups left over from an earlier text would spoil
    // a later result.
    ObjParser parser;
    for (const QuirkCase& c : cases) {
        EXPECT_EQ(cornerRecords(expandObjParse(parser.parse(c.text))), c.expected) << c.what;
    }
}

TEST(ObjParser, FaceFormsPickTheirListsAndZeroTheRest) {
    // The three lists hold distinct values, so a corner that took its index from the wrong place
    // in the token is noticed. The extra third number of the first vt is a stray word and must not
    // disturb the records after it.
    const std::string text = "v 1 0 0\nv 2 0 0\nv 3 0 0\n"
                             "vt 0.5 0.25 0\nvt 2 0\nvt 3 0\n"
                             "vn 10 0 0\nvn 20 0 0\nvn 30 0 0\n"
                             "f 1/2/3 2/3/1 3/1/2\nf 1//3 2//2 3//1\nf 1/2 2/2 3/1\nf 3 2 1\n";
    ObjParser parser;
    const ObjCorners c = expandObjParse(parser.parse(text));
    ASSERT_EQ(c.positions.size(), 12u);
    // Four faces of three corners, in file order. The first corner, 1/2/3, takes the second vt (u
    // = 2) and the third vn (x = 30). The second face has no texture coordinates, the third no
    // normals and the last neither, hence the zeros.
    const double tu[] = {2, 3, 0.5, 0, 0, 0, 2, 2, 0.5, 0, 0, 0};
    const double nx[] = {30, 10, 20, 30, 20, 10, 0, 0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(c.texCoords[i].u, tu[i]) << i;
        EXPECT_EQ(c.normals[i].x, nx[i]) << i;
    }
    EXPECT_EQ(c.texCoords[2].v, 0.25);
}

TEST(ObjParser, KindComesFromTheLastMaterialNameInTheGroup) {
    // Group c names Fire and then Steel, and the later name wins. Group d has no usemtl and falls
    // back to Metal. In group e, Glass comes after the face and still counts, because one kind
    // holds for the whole group and is settled when the group ends.
    const std::string text = kFour + "usemtl FireBefore\n"
                                     "g a\nusemtl FireRed\nf 1 2 3\n"
                                     "g b\nusemtl Glass01\nf 1 2 3\n"
                                     "g c\nusemtl Fire\nusemtl Steel\nf 1 2 3\n"
                                     "g d\nf 1 2 3\n"
                                     "g e\nusemtl fire\nf 1 2 3\nusemtl Glass\n";
    ObjParser parser;
    const ObjCorners c = expandObjParse(parser.parse(text));
    ASSERT_EQ(c.groups.size(), 5u);
    const MaterialKind expected[] = {MaterialKind::Fire, MaterialKind::Glass, MaterialKind::Metal,
                                     MaterialKind::Metal, MaterialKind::Glass};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(c.groups[i].kind, expected[i]) << i;
    }
    // Without any g the name applies to the single implicit group, whereas a g starts again from
    // Metal.
    EXPECT_EQ(parser.parse(kFour + "usemtl FireX\nf 1 2 3\n").groups.at(0).kind,
              MaterialKind::Fire);
}

// Where the stream stops, whether it fails, and the value, must all agree.
TEST(ObjNumber, MatchesStreamExtraction) {
    // Besides plain numbers the list has broken exponents, overflow and underflow, a subnormal,
    // and numbers with more digits than a double can hold: 9007199254740993 is 2^53 + 1 and has to
    // be rounded.
    const char* inputs[] = {"1",
                            "-2.5",
                            "+3",
                            "1.",
                            ".5",
                            "1e3",
                            "1E-2",
                            "1e",
                            "1e+",
                            "1ex",
                            "inf",
                            "nan",
                            "-",
                            ".",
                            "+-1",
                            "1e400",
                            "-1e400",
                            "1e-400",
                            "4e-320",
                            "0x10",
                            "1.2.3",
                            " \t\r\n7",
                            "-0",
                            "1e5e",
                            "0.1",
                            "123456.123456",
                            "9007199254740993",
                            "",
                            "12345678901234567890123",
                            "0.12345678901234567890123",
                            "1.5e-7x",
                            "-.5e+2",
                            "2/3",
                            "7,5"};
    for (const char* s : inputs) {
        // The trailing space lets the stream stop before the end of the text. Had it reached the
        // end, tellg would give -1 and the stop positions could not be compared.
        const std::string text = std::string(s) + " ";
        std::istringstream in(text);
        // Fixes the decimal point and switches off digit grouping, whatever locale the process
        // runs in; "7,5" must stop at the comma.
        in.imbue(std::locale::classic());
        double expected = 0.0;
        in >> expected;
        // A value that none of the inputs yields, so an output left unwritten on success is
        // caught.
        double got = -99.0;
        const char* end = readObjDouble(text.data(), text.data() + text.size(), got);
        // A null return is the reader's sign of failure and must coincide with the stream's fail
        // bit.
        ASSERT_EQ(end == nullptr, in.fail()) << '"' << s << '"';
        if (end != nullptr) {
            // Comparing bits tells "-0" from 0 and shows an error in the last digit.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(expected))
                << s;
            EXPECT_EQ(end - text.data(), static_cast<std::ptrdiff_t>(in.tellg())) << s;
        }
    }
}

TEST(ObjParser, AgreesWithTheReferenceReaderOnTokenSoup) {
    const char* words[] = {"v",   "vn",     "vt", "f",     "g",     "usemtl",     "mtllib",
                           "#",   "1",      "2",  "3",     "4",     "0",          "-1",
                           "1.5", "1e",     "+2", "1/2/3", "2//1",  "3/1",        "1/",
                           "/2",  "1/2/3/", "x",  "FireA", "Glass", "99999999999"};
    // Plain spaces make up three of the seven choices, so most lines grow long enough to form
    // faces. The empty gap glues neighbours together: "1" and "2" become 12, and "v" and "1"
    // become a word that is no keyword.
    const char* gaps[] = {" ", " ", " ", "\n", "\r\n", "\t", ""};
    // The seed is fixed and the numbers are taken straight from the engine, whose sequence the C++
    // standard defines, so the same 3000 texts come up on each platform.
    std::mt19937 rng(1234);
    ObjParser parser;
    for (int round = 0; round < 3000; ++round) {
        // These records come first so that faces in the soup have something to refer to: 2//1 is
        // valid at once, while 4 needs another v to have been read before it.
        std::string text = "v 1 2 3\nv 4 5 6\nv 7 8 9\nvn 1 0 0\nvt 0.5 1\n";
        const int n = static_cast<int>(rng() % 60);
        for (int i = 0; i < n; ++i) {
            text += words[rng() % std::size(words)];
            text += gaps[rng() % std::size(gaps)];
        }
        // A new reader for each round, because its lists only grow. The parser is kept on purpose
        // and has to forget the previous text by itself.
        testing::ObjReferenceReader reference;
        ASSERT_TRUE(testing::sameCorners(expandObjParse(parser.parse(text)), reference.read(text)))
            << text;
    }
}

} // namespace
} // namespace kestrava
