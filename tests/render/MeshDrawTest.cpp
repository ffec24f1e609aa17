// The mesh draws against the real GL with the game's own shaders: which
// groups each variant draws, instanced copies placed by their matrices, and
// the sky's cube-map blend showing the maps' own colours.
#include "mesh/MeshDraw.h"

#include "GlContext.h"
#include "OffscreenTarget.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kestrava {
namespace {

namespace fs = std::filesystem;
using testing::OffscreenTarget;
using testing::Rgba;

// Two quads in clip space (identity matrices): metal on the left half, fire
// on the right, both facing +z and wound counter-clockwise.
const char* const kMetalAndFire = "v -0.9 -0.5 0\nv -0.1 -0.5 0\nv -0.1 0.5 0\nv -0.9 0.5 0\n"
                                  "v 0.1 -0.5 0\nv 0.9 -0.5 0\nv 0.9 0.5 0\nv 0.1 0.5 0\n"
                                  "vn 0 0 1\nvt 0 0\n"
                                  "g body\nusemtl MetalBody\nf 1/1/1 2/1/1 3/1/1 4/1/1\n"
                                  "g flame\nusemtl FireFlame\nf 5/1/1 6/1/1 7/1/1 8/1/1\n";
// A small quad at the origin, moved about by instance matrices.
const char* const kSmallQuad =
    "v -0.1 -0.1 0\nv 0.1 -0.1 0\nv 0.1 0.1 0\nv -0.1 0.1 0\n"
    "vn 0 0 1\nvt 0 0\ng dot\nusemtl MetalDot\nf 1/1/1 2/1/1 3/1/1 4/1/1\n";
// A cube around the eye, as the sky is.
const char* const kSkyCube =
    "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
    "vn 0 0 1\nvt 0 0\ng sky\nusemtl SkyCube\n"
    "f 1/1/1 2/1/1 3/1/1 4/1/1\nf 5/1/1 8/1/1 7/1/1 6/1/1\nf 1/1/1 4/1/1 8/1/1 5/1/1\n"
    "f 2/1/1 6/1/1 7/1/1 3/1/1\nf 4/1/1 3/1/1 7/1/1 8/1/1\nf 1/1/1 5/1/1 6/1/1 2/1/1\n";

// The channels add up as ints, so bright pixels do not wrap. Alpha is left out, and a cleared
// pixel sums to 0, well under the limit.
bool lit(const Rgba& p) {
    return p[0] + p[1] + p[2] > 30;
}

class MeshDraw : public testing::GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        // The process id and test name keep test processes running side by side from writing over
        // each other's m.obj.
        dir_ = fs::temp_directory_path() /
               ("kestrava-draw-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        // With both matrices at identity, the positions in the OBJ texts are clip coordinates.
        // Modelview is left as the current matrix, and a test that changes the projection need not
        // put it back, as the next set-up loads identity again.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    // The draws leave cube mapping on for the frame to undo; so does this.
    void TearDown() override {
        glUseProgram(0);
        // Unit 0 comes last so that it is the active one when the next test starts.
        for (GLenum unit : {GL_TEXTURE1, GL_TEXTURE0}) {
            glActiveTexture(unit);
            glDisable(GL_TEXTURE_CUBE_MAP);
            glDisable(GL_TEXTURE_GEN_S);
            glDisable(GL_TEXTURE_GEN_T);
            glDisable(GL_TEXTURE_GEN_R);
        }
        fs::remove_all(dir_);
    }

    // Writes the text to the test's folder and reads it back through the mesh's own loader. The
    // temporary stream closes at the end of its statement, so the whole text is on disk before
    // loadObj opens it. The check is an EXPECT because an ASSERT cannot stand in a function that
    // returns a value.
    Mesh load(const char* obj, MeshLoadFlags flags) {
        std::ofstream(dir_ / "m.obj") << obj;
        Mesh mesh;
        EXPECT_TRUE(mesh.loadObj("m.obj", flags, dir_.string() + "/"));
        return mesh;
    }

    // A name the linked program does not have, or does not use, comes back as -1. The draws get
    // that value as it is, so a program without the deform inputs can be tried too.
    static MeshDrawInputs inputsOf(GLuint program) {
        MeshDrawInputs in;
        in.cubeTex = glGetUniformLocation(program, "cubeTex");
        in.position2 = glGetAttribLocation(program, "position2");
        in.normal2 = glGetAttribLocation(program, "normal2");
        in.percent = glGetUniformLocation(program, "percent");
        in.instanceId = glGetAttribLocation(program, "instanceId");
        in.instanceTransMats = glGetUniformLocation(program, "instanceTransMats");
        return in;
    }

    // Leaves the program in use, which the draws that follow rely on. On failure the shader and
    // link logs appear in the test's message, and program 0 is put in use.
    GLuint program(const char* vertex, const char* fragment) {
        std::string log;
        const GLuint p = testing::linkGameShaders(vertex, fragment, log);
        EXPECT_NE(p, 0u) << log;
        glUseProgram(p);
        return p;
    }

    fs::path dir_;
};

TEST_F(MeshDraw, EachVariantDrawsItsGroups) {
    struct Case {
        const char* what;
        void (*draw)(const Mesh&, const MeshDrawInputs&);
        bool metal;
        bool fire;
    };
    // The lambdas capture nothing, so they convert to the plain function pointer in Case, and
    // draws with different parameters share one signature.
    const Case cases[] = {
        {"reflective, 1", [](const Mesh& m, const MeshDrawInputs& in) { drawReflective(m, 1, in); },
         true, false},
        {"reflective, 0", [](const Mesh& m, const MeshDrawInputs& in) { drawReflective(m, 0, in); },
         false, false},
        {"plain, fire only",
         [](const Mesh& m, const MeshDrawInputs& in) { drawPlain(m, false, in); }, false, true},
        {"plain, all groups",
         [](const Mesh& m, const MeshDrawInputs& in) { drawPlain(m, true, in); }, true, true},
    };
    Mesh mesh = load(kMetalAndFire, {});
    // The ship's program: none of the deform names, still draws.
    const MeshDrawInputs in = inputsOf(program("SimpleVS.glsl", "FS.glsl"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new target for each case starts out black, so nothing a former case drew can count as
        // lit.
        OffscreenTarget target(64, 64);
        ASSERT_TRUE(target.isComplete());
        c.draw(mesh, in);
        // Column 16 has its centre at 16.5 / 32 - 1 = -0.48, inside the metal quad's -0.9 to -0.1.
        // Column 48 is at 0.52, inside the fire quad's 0.1 to 0.9. Row 32 crosses both.
        EXPECT_EQ(lit(target.at(16, 32)), c.metal);
        EXPECT_EQ(lit(target.at(48, 32)), c.fire);
    }
}

TEST_F(MeshDraw, InstancedCopiesFollowTheirMatrices) {
    Mesh mesh = load(kSmallQuad, {true, false, false});
    const MeshDrawInputs in = inputsOf(program("Deform.glsl", "FS.glsl"));
    // Clip-space x and y for each slot. The fourth gets a matrix like the others but lies beyond
    // the count of 3 passed to the draw, so it shows that the count is kept.
    const double places[4][2] = {{-0.6, 0.0}, {0.0, 0.0}, {0.6, 0.0}, {0.0, 0.6}};
    for (int slot = 0; slot < 4; ++slot) {
        Mat4 m;
        m.set(0, 3, places[slot][0]);
        m.set(1, 3, places[slot][1]);
        mesh.setInstanceMatrix(slot, m);
    }
    OffscreenTarget target(64, 64);
    drawReflective(mesh, 3, in);
    // Copies 0 to 2 at their places; slot 3 is not drawn, and no copy is
    // left at the origin-less default.
    EXPECT_TRUE(lit(target.at(13, 32)));
    EXPECT_TRUE(lit(target.at(32, 32)));
    EXPECT_TRUE(lit(target.at(51, 32)));
    // A place p in clip space falls at pixel (p + 1) * 32, and each copy reaches 3.2 pixels either
    // side. Slot 3 would cover row 51, as 1.6 * 32 = 51.2. Column 22 lies in the gap between copy
    // 0, which ends at 16, and copy 1, which starts at 28.8.
    EXPECT_FALSE(lit(target.at(32, 51)));
    EXPECT_FALSE(lit(target.at(22, 32)));
}

// A cube map whose six faces are one colour.
GLuint solidCubeMap(Rgba colour) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_CUBE_MAP, name);
    // Sixteen texels fill one 4 by 4 face, and the same block serves all six.
    const std::vector<Rgba> face(16, colour);
    // The six face targets are consecutive GL constants, so adding i to the first one reaches each
    // in turn.
    for (int i = 0; i < 6; ++i) {
        glTexImage2D(static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + i), 0, GL_RGBA8, 4, 4, 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, face.data());
    }
    // Only level 0 is given. The default minifying filter wants mipmaps, and without them the cube
    // map would be incomplete.
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    return name;
}

TEST_F(MeshDraw, SkyShowsTheCubeMapsOwnColoursBlendedByTransition) {
    Mesh cube = load(kSkyCube, {});
    const GLuint p = program("SimpleVS.glsl", "CubeMapFS.glsl");
    SkyDrawInputs in;
    in.cubeTex0 = glGetUniformLocation(p, "cubeTex0");
    in.cubeTex1 = glGetUniformLocation(p, "cubeTex1");
    in.transition = glGetUniformLocation(p, "transition");
    const GLuint red = solidCubeMap({200, 40, 10, 255});
    const GLuint blue = solidCubeMap({0, 40, 210, 255});
    glMatrixMode(GL_PROJECTION);
    // Multiplies the identity loaded in SetUp. The near plane is as far away as its half-width,
    // 0.1 each, which makes a view 90 degrees wide: the cube's face at z = -1 fills it exactly.
    glFrustum(-0.1, 0.1, -0.1, 0.1, 0.1, 10.0);
    glMatrixMode(GL_MODELVIEW);
    struct Case {
        float transition;
        Rgba expected;
    };
    // Halfway, each channel is the mean of the two maps: red (200 + 0) / 2 = 100 and blue (10 +
    // 210) / 2 = 110. Green is 40 in both, so it must hold still throughout.
    for (const Case& c : {Case{0.0f, {200, 40, 10, 255}}, Case{1.0f, {0, 40, 210, 255}},
                          Case{0.5f, {100, 40, 110, 255}}}) {
        SCOPED_TRACE(c.transition);
        OffscreenTarget target(32, 32);
        drawSkyTransition(cube, red, blue, c.transition, in);
        const Rgba centre = target.at(16, 16);
        for (int k = 0; k < 3; ++k) {
            // The margin of 2 leaves room for rounding to 8 bits.
            EXPECT_NEAR(centre[k], c.expected[k], 2) << "channel " << k;
        }
        EXPECT_EQ(centre, target.at(1, 30)) << "every direction shows the same map";
    }
    glDeleteTextures(1, &red);
    glDeleteTextures(1, &blue);
}

} // namespace
} // namespace kestrava
