// The pass set-ups and the program in use, on the real GL: each set-up leaves
// the same state whatever the pass before it left, and a program that is not
// usable is never put in use.
#include "render/GlState.h"

#include "assets/ShaderProgram.h"
#include "assets/ShaderSource.h"

#include "GlContext.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace kestrava {
namespace {

// What a set-up decides, read back from the GL.
std::vector<float> stateNow() {
    std::vector<float> s;
    for (GLenum capability : {GL_DEPTH_TEST, GL_CULL_FACE, GL_BLEND}) {
        s.push_back(glIsEnabled(capability));
    }
    // Read before the loop below, which switches units: asking for the active texture unit any
    // later would only report the unit that loop chose.
    for (GLenum query : {GL_DEPTH_FUNC, GL_DEPTH_WRITEMASK, GL_CULL_FACE_MODE, GL_BLEND_SRC,
                         GL_BLEND_DST, GL_CURRENT_PROGRAM, GL_ACTIVE_TEXTURE}) {
        GLint value = 0;
        glGetIntegerv(query, &value);
        s.push_back(static_cast<float>(value));
    }
    // These enables belong to the active unit, so each unit is made active in turn to ask about
    // its own. Unit 0 is made active again afterwards, whatever unit the caller had.
    for (GLenum unit : {GL_TEXTURE0, GL_TEXTURE1, GL_TEXTURE2}) {
        glActiveTexture(unit);
        for (GLenum capability : {GL_TEXTURE_2D, GL_TEXTURE_CUBE_MAP, GL_TEXTURE_GEN_S}) {
            s.push_back(glIsEnabled(capability));
        }
    }
    glActiveTexture(GL_TEXTURE0);
    std::array<GLfloat, 4> colour{};
    glGetFloatv(GL_CURRENT_COLOR, colour.data());
    s.insert(s.end(), colour.begin(), colour.end());
    return s;
}

// The results of loading and linking are not checked here, so a test can ask for a file that is
// absent and look at usable() on what comes back.
ShaderProgram linked(const std::string& vertex, const std::string& fragment) {
    ShaderSource v;
    ShaderSource f;
    v.load(std::string(KESTRAVA_SHADER_DIR) + vertex, GL_VERTEX_SHADER);
    f.load(std::string(KESTRAVA_SHADER_DIR) + fragment, GL_FRAGMENT_SHADER);
    ShaderProgram program;
    program.link(v, f);
    return program;
}

using GlState = testing::GlTest;

TEST_F(GlState, EachSetUpLeavesTheSameStateWhateverCameBefore) {
    const ShaderProgram program = linked("SimpleVS.glsl", "FS.glsl");
    ASSERT_TRUE(program.usable());
    const std::vector<std::function<void()>> setUps = {
        [&] { setupSkyPass(&program); },
        [&] { setupSurfacePass(&program); },
        [&] { setupBlastPass(&program); },
        [] { setupGlowPass(); },
        [&] { setupFireOverlayPass(&program); },
        [] { setupHudPass(); },
        // What draws inside the passes leave behind.
        [] {
            setupHudPass();
            setHudBlend(HudBlend::Ink);
            setHudColour(0.2f, 0.3f, 0.4f, 0.5f);
            setTexture2D(1);
            // Unit 1 stays active with cube mapping and S generation on. stateNow reads all three,
            // so a set-up that left one of them as it found it would not match.
            glActiveTexture(GL_TEXTURE1);
            glEnable(GL_TEXTURE_CUBE_MAP);
            glEnable(GL_TEXTURE_GEN_S);
        },
    };
    // The last entry only serves as something to come before: with seven entries, i runs over the
    // six set-ups while `before` runs over all seven.
    for (std::size_t i = 0; i + 1 < setUps.size(); ++i) {
        setUps[0]();
        setUps[i]();
        const std::vector<float> expected = stateNow();
        for (std::size_t before = 0; before < setUps.size(); ++before) {
            setUps[before]();
            setUps[i]();
            EXPECT_EQ(stateNow(), expected) << "set-up " << i << " after " << before;
        }
    }
    useProgram(nullptr);
    // GL keeps an error until it is asked for, so one question at the end covers every call above.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlState, AProgramThatIsNotUsableIsNeverPutInUse) {
    const ShaderProgram good = linked("SimpleVS.glsl", "FS.glsl");
    const ShaderProgram missing = linked("SimpleVS.glsl", "absent.glsl");
    const ShaderProgram never;
    // A null program counts as a success, since it asks for no program at all; the two unusable
    // ones are refused.
    const struct {
        const ShaderProgram* program;
        bool usable;
    } cases[] = {{&good, true}, {&missing, false}, {&never, false}, {nullptr, true}};
    for (const auto& c : cases) {
        // Starting each case with the good program in use shows that a refusal ends with no
        // program, not with the previous one still in place.
        ASSERT_TRUE(useProgram(&good));
        EXPECT_EQ(useProgram(c.program), c.usable);
        // Starts at -1 so that a query that wrote nothing could not pass for program 0.
        GLint current = -1;
        glGetIntegerv(GL_CURRENT_PROGRAM, &current);
        EXPECT_EQ(static_cast<GLuint>(current), c.usable && c.program ? c.program->glName() : 0u);
        EXPECT_EQ(programInUse(), c.usable ? c.program : nullptr);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
} // namespace kestrava
