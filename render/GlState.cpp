// The program in use and the pass set-ups; see GlState.h. Each set-up is one
// record of the state its pass needs, applied whole.
#include "render/GlState.h"

#include "assets/ShaderProgram.h"

#include <GL/glew.h>

#include <initializer_list>

namespace kestrava {

namespace {

const ShaderProgram* inUse = nullptr;

enum class Blend { Off, Additive, Premultiplied };

struct PassState {
    bool depthTest = false;
    // Equal depths pass: the fire overlay lies on the very surfaces it shades.
    bool equalDepthPasses = false;
    bool depthWrite = true;
    bool cullBack = false;
    Blend blend = Blend::Off;
};

void enableIf(GLenum capability, bool on) {
    if (on) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

// The function is set even with blending off, so no pass inherits one.
void setBlend(Blend blend) {
    enableIf(GL_BLEND, blend != Blend::Off);
    glBlendFunc(GL_ONE, blend == Blend::Off        ? GL_ZERO
                        : blend == Blend::Additive ? GL_ONE
                                                   : GL_ONE_MINUS_SRC_ALPHA);
}

// No fixed-function texturing on any unit the frame uses (the mesh draws
// leave cube mapping and coordinate generation on unit 0); unit 0 active.
void setUntextured() {
    for (GLenum unit : {GL_TEXTURE2, GL_TEXTURE1, GL_TEXTURE0}) {
        glActiveTexture(unit);
        glDisable(GL_TEXTURE_CUBE_MAP);
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
        glDisable(GL_TEXTURE_GEN_R);
        glDisable(GL_TEXTURE_2D);
    }
}

void apply(const PassState& s) {
    enableIf(GL_DEPTH_TEST, s.depthTest);
    glDepthFunc(s.equalDepthPasses ? GL_LEQUAL : GL_LESS);
    glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
    enableIf(GL_CULL_FACE, s.cullBack);
    glCullFace(GL_BACK);
    setBlend(s.blend);
    // Fixed-function texturing off everywhere: passes with a program sample
    // what the program says, and the others name their textures per draw.
    setUntextured();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

} // namespace

bool useProgram(const ShaderProgram* program) {
    if (program != nullptr && !program->usable()) {
        glUseProgram(0);
        inUse = nullptr;
        return false;
    }
    glUseProgram(program != nullptr ? program->glName() : 0);
    inUse = program;
    return true;
}

const ShaderProgram* programInUse() {
    return inUse;
}

bool setupSkyPass(const ShaderProgram* program) {
    apply({});
    return useProgram(program);
}

bool setupSurfacePass(const ShaderProgram* program) {
    apply({.depthTest = true, .cullBack = true});
    return useProgram(program);
}

bool setupBlastPass(const ShaderProgram* program) {
    apply({.depthTest = true, .depthWrite = false, .cullBack = true, .blend = Blend::Additive});
    return useProgram(program);
}

void setupGlowPass() {
    useProgram(nullptr);
    apply({.depthTest = true, .depthWrite = false, .blend = Blend::Additive});
}

bool setupFireOverlayPass(const ShaderProgram* program) {
    apply({.depthTest = true, .equalDepthPasses = true, .blend = Blend::Premultiplied});
    return useProgram(program);
}

void setupHudPass() {
    useProgram(nullptr);
    apply({.blend = Blend::Premultiplied});
}

void setTexture2D(std::uint32_t texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    enableIf(GL_TEXTURE_2D, texture != 0);
}

void setHudColour(float red, float green, float blue, float alpha) {
    glColor4f(red, green, blue, alpha);
}

void setHudBlend(HudBlend blend) {
    glBlendFunc(GL_ONE, blend == HudBlend::Ink ? GL_ONE_MINUS_SRC_COLOR : GL_ONE_MINUS_SRC_ALPHA);
}

} // namespace kestrava
