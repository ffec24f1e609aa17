// The named GL state set-ups; see GlState.h. Sets state, never draws.
#include "render/GlState.h"

#include <GL/glew.h>

#include <initializer_list>

namespace kestrava {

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

void setFlatTexturing() {
    setUntextured();
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void beginAdditive(FaceCulling culling) {
    if (culling == FaceCulling::Back) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glDepthMask(GL_FALSE);
}

void endAdditive() {
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

void beginPremultipliedBlend() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void endBlend() {
    glDisable(GL_BLEND);
}

void beginDepthTestedOverlay() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    beginPremultipliedBlend();
}

void endDepthTestedOverlay() {
    endBlend();
    glDepthFunc(GL_LESS);
    glDisable(GL_DEPTH_TEST);
}

void setHudDrawing() {
    glDisable(GL_DEPTH_TEST);
    setFlatTexturing();
}

} // namespace kestrava
