// Every shader pair the game links compiles on Mesa and keeps the attribute
// and uniform names the draws look up (an unused name is optimised away and
// its draw would silently do nothing).
#include "GlContext.h"

#include <GL/glew.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using kestrava::testing::GlTest;

// A file that cannot be opened gives an empty string instead of an error, which compile() turns
// into a test failure naming the file.
std::string readShader(const std::string& name) {
    std::ifstream in(std::string(KESTRAVA_SHADER_DIR) + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Failures are recorded with EXPECT, so the shader's id comes back even when compiling failed; the
// caller attaches it anyway and the link check then ends the test.
GLuint compile(const std::string& name, GLenum type) {
    const std::string source = readShader(name);
    EXPECT_FALSE(source.empty()) << name;
    const GLuint shader = glCreateShader(type);
    // Points into source, which must stay alive until glShaderSource has copied the text. The null
    // length array there means the string ends at its zero byte.
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    EXPECT_EQ(ok, GL_TRUE) << name << ": " << log;
    return shader;
}

// One vertex and fragment pair with the names that must survive linking. An empty list means no
// name of that sort is checked.
struct Program {
    const char* vertex;
    const char* fragment;
    std::vector<std::string> attributes;
    std::vector<std::string> uniforms;
};

class ShaderSources : public GlTest {};

TEST_F(ShaderSources, EachProgramLinksWithTheNamesItsDrawsSet) {
    const Program programs[] = {
        {"Deform.glsl",
         "FS.glsl",
         {"position2", "normal2", "instanceId"},
         {"percent", "instanceTransMats", "explosionFlag", "explosionAge", "blastLight",
          "cubeTex"}},
        {"SimpleVS.glsl", "FS.glsl", {}, {"cubeTex", "blastLight"}},
        {"SimpleVS.glsl", "CubeMapFS.glsl", {}, {"cubeTex0", "cubeTex1", "transition"}},
        {"SimpleVS.glsl", "PostProcessingFS.glsl", {}, {"auxTex", "time"}},
    };
    for (const Program& p : programs) {
        SCOPED_TRACE(std::string(p.vertex) + " + " + p.fragment);
        const GLuint program = glCreateProgram();
        glAttachShader(program, compile(p.vertex, GL_VERTEX_SHADER));
        glAttachShader(program, compile(p.fragment, GL_FRAGMENT_SHADER));
        glLinkProgram(program);
        GLint linked = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        // Fatal, unlike the checks in compile(): a program that failed to link has no locations to
        // ask for, so the name checks below would only add noise.
        ASSERT_EQ(linked, GL_TRUE) << log;
        for (const std::string& name : p.attributes) {
            // Location 0 is valid; -1 means the linked program has no active variable of that
            // name.
            EXPECT_GE(glGetAttribLocation(program, name.c_str()), 0) << name;
        }
        for (const std::string& name : p.uniforms) {
            EXPECT_GE(glGetUniformLocation(program, name.c_str()), 0) << name;
        }
    }
}

} // namespace
