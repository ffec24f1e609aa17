// Shader sources and programs against the real GL: both line-ending styles
// give one text, failed compiles and links print the GL's log, and the
// location cache agrees with the GL (arrays by their bare name too) without
// asking it again.
#include "assets/AssetStore.h"
#include "assets/ShaderProgram.h"
#include "assets/ShaderSource.h"

#include "DataCopy.h"
#include "GlContext.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kestrava {
namespace {

namespace fs = std::filesystem;

// Follows shader text from file to linked program and checks each stage. `readShaderText` is
// tested on plain streams, without a GL context. The `ShaderGl` tests then write GLSL to a scratch
// file, load it as a `ShaderSource`, and link pairs of sources into a `ShaderProgram`. What is
// printed on the way is captured, since the logs are part of what is checked. Locations and
// uniform values are compared with the answers of the GL itself, and failures are followed through
// to `usable()`.
TEST(ShaderText, EveryLineEndsInCrLfWhateverTheFileUsed) {
    struct Case {
        const char* file;
        // The text is split at each line feed and every piece gets CR LF, also the empty piece
        // after a final line feed. So "a\nb\n" has three pieces and ends in two CR LF pairs,
        // "a\nb" has two, and an empty file is one empty piece.
        const char* text;
    } cases[] = {
        {"a\nb\n", "a\r\nb\r\n\r\n"},
        {"a\r\nb\r\n", "a\r\nb\r\n\r\n"},
        {"a\nb", "a\r\nb\r\n"},
        {"a\r\nb", "a\r\nb\r\n"},
        {"", "\r\n"},
        {"\n\n", "\r\n\r\n\r\n"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.file);
        EXPECT_EQ(readShaderText(in), c.text) << ::testing::PrintToString(std::string(c.file));
    }
    // A stream that never opened gives no text at all, unlike an empty file, which gives one line
    // ending.
    std::ifstream missing("/nonexistent/kestrava.glsl");
    EXPECT_EQ(readShaderText(missing), "");
}

// Every uniform and attribute here feeds an output. A linker may drop unused ones, and their
// location would then be -1, which the location test rejects.
const char* const kVertex = R"(
uniform mat4 instanceTransMats[4];
uniform float percent;
attribute float instanceId;
attribute vec3 position2;
varying float shade;
void main() {
    vec4 p = instanceTransMats[int(instanceId)] * gl_Vertex;
    gl_Position = gl_ModelViewProjectionMatrix * (p + vec4(position2 * percent, 0.0));
    shade = instanceId;
}
)";
// Reads `shade`, so it links only with a vertex shader that writes it; the failed link below
// relies on this.
const char* const kFragment = R"(
uniform samplerCube cubeTex;
uniform float time;
varying float shade;
void main() { gl_FragColor = textureCube(cubeTex, vec3(shade)) * time; }
)";

// Gives each test a GL context and an empty directory for its shader files.
class ShaderGl : public testing::GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        dir_ = testing::scratchDirectory("glsl");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Sends `text` through a real file, as `load` takes a path. Each call overwrites the same
    // file, so the logs name shader.glsl whichever source failed. With `printed` null the captured
    // output is dropped.
    ShaderSource compile(const std::string& text, GLenum type, std::string* printed = nullptr) {
        const fs::path path = dir_ / "shader.glsl";
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before `load` opens the file.
        std::ofstream(path) << text;
        ShaderSource source;
        ::testing::internal::CaptureStdout();
        source.load(path.string(), type);
        // Text still in the stdio buffer must reach the capture before it is read.
        std::fflush(stdout);
        const std::string out = ::testing::internal::GetCapturedStdout();
        if (printed != nullptr) {
            *printed = out;
        }
        return source;
    }

    fs::path dir_;
};

TEST_F(ShaderGl, LocationsAgreeWithTheGlAndArraysAnswerToTheirBareName) {
    std::string printed;
    const ShaderSource vertex = compile(kVertex, GL_VERTEX_SHADER, &printed);
    EXPECT_EQ(printed, "");
    const ShaderSource fragment = compile(kFragment, GL_FRAGMENT_SHADER, &printed);
    EXPECT_EQ(printed, "");
    ShaderProgram program;
    ::testing::internal::CaptureStdout();
    program.link(vertex, fragment);
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");

    const GLuint name = program.glName();
    // The GL lists an active array as "name[0]" but accepts the bare name too, so both spellings
    // must be found.
    for (const char* uniform :
         {"instanceTransMats", "instanceTransMats[0]", "percent", "cubeTex", "time"}) {
        EXPECT_EQ(program.location(uniform), glGetUniformLocation(name, uniform)) << uniform;
        // Without this check, a name missing on both sides would agree at -1 and pass.
        EXPECT_NE(program.location(uniform), -1) << uniform;
    }
    for (const char* attribute : {"instanceId", "position2"}) {
        EXPECT_EQ(program.location(attribute), glGetAttribLocation(name, attribute)) << attribute;
        EXPECT_NE(program.location(attribute), -1) << attribute;
    }
    // `normal2` and, below, `transition` appear in neither shader, so their inputs must read -1.
    EXPECT_EQ(program.location("normal2"), -1);
    EXPECT_EQ(program.meshInputs().instanceTransMats, program.location("instanceTransMats"));
    EXPECT_EQ(program.meshInputs().instanceId, program.location("instanceId"));
    EXPECT_EQ(program.meshInputs().normal2, -1);
    EXPECT_EQ(program.skyInputs().transition, -1);

    // With the GL program gone, lookups still answer from the cache and
    // leave no GL error: they never ask the GL.
    const int time = program.location("time");
    glDeleteProgram(name);
    // Empties the error queue, so that the last check sees only errors raised by the lookups.
    while (glGetError() != GL_NO_ERROR) {
    }
    EXPECT_EQ(program.location("time"), time);
    EXPECT_EQ(program.location("noSuchName"), -1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ShaderGl, SetFloatAndSetIntReachTheProgramInUse) {
    const ShaderSource vertex = compile(kVertex, GL_VERTEX_SHADER);
    const ShaderSource fragment = compile(kFragment, GL_FRAGMENT_SHADER);
    ShaderProgram program;
    program.link(vertex, fragment);
    // Uniform setters write to the current program, so it has to be selected first.
    glUseProgram(program.glName());
    program.setFloat("time", 0.25f);
    program.setInt("cubeTex", 3);
    // An unknown name must be ignored without a GL error, which the check at the end would catch.
    program.setFloat("noSuchName", 1.0f);
    GLfloat time = 0.0f;
    GLint unit = 0;
    glGetUniformfv(program.glName(), program.location("time"), &time);
    glGetUniformiv(program.glName(), program.location("cubeTex"), &unit);
    // 0.25 is exact in binary, so comparing for equality is sound.
    EXPECT_EQ(time, 0.25f);
    EXPECT_EQ(unit, 3);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The GL keeps a deleted program alive while it is current, so it is deselected before
    // `program` goes out of scope.
    glUseProgram(0);
}

TEST_F(ShaderGl, FailedCompileAndLinkPrintTheirLogsNameTheFilesAndAreNeverSelected) {
    std::string printed;
    const ShaderSource broken =
        compile("void main() { gl_Position = undeclared; }", GL_VERTEX_SHADER, &printed);
    EXPECT_NE(printed.find("undeclared"), std::string::npos) << printed;
    EXPECT_NE(printed.find("shader.glsl did not compile"), std::string::npos) << printed;
    EXPECT_EQ(printed.back(), '\n');
    EXPECT_FALSE(broken.compiled());

    // Reads a varying the vertex shader never writes: compiles, fails to link.
    const ShaderSource vertex =
        compile("void main() { gl_Position = gl_Vertex; }", GL_VERTEX_SHADER);
    const ShaderSource fragment = compile(kFragment, GL_FRAGMENT_SHADER);
    EXPECT_TRUE(vertex.compiled());
    EXPECT_TRUE(fragment.compiled());
    ShaderProgram unlinked;
    ::testing::internal::CaptureStdout();
    unlinked.link(vertex, fragment);
    std::fflush(stdout);
    printed = ::testing::internal::GetCapturedStdout();
    // The log must name the varying that has no writer.
    EXPECT_NE(printed.find("shade"), std::string::npos) << printed;
    EXPECT_NE(printed.find("did not link"), std::string::npos) << printed;

    // A missing file compiles as an empty source: a log, no crash, and a
    // source no program is built from, whatever an empty source links to.
    ShaderSource missing;
    ::testing::internal::CaptureStdout();
    missing.load((dir_ / "absent.glsl").string(), GL_FRAGMENT_SHADER);
    std::fflush(stdout);
    printed = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("absent.glsl cannot be read"), std::string::npos) << printed;
    EXPECT_FALSE(missing.compiled());

    const ShaderSource goodVertex = compile(kVertex, GL_VERTEX_SHADER);
    ShaderProgram good;
    ShaderProgram fromBroken;
    ShaderProgram fromMissing;
    ::testing::internal::CaptureStdout();
    good.link(goodVertex, fragment);
    fromBroken.link(broken, fragment);
    // Here `vertex` did compile, so only the missing fragment source can make this program
    // unusable. `fromBroken` is the reverse, with a good fragment source.
    fromMissing.link(vertex, missing);
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "")
        << "a failed source has spoken for its programs";
    // Only a program whose sources compiled and which linked is usable.
    const struct {
        ShaderProgram* program;
        bool usable;
    } cases[] = {{&good, true}, {&unlinked, false}, {&fromBroken, false}, {&fromMissing, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.program->usable(), c.usable);
    }
    // Refusing the bad programs must not leave a GL error behind for later code to find.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
} // namespace kestrava
