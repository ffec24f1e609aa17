// The passes of a frame and every GL state change between them: the scene
// into the offscreen framebuffer, its copy to the back buffer, the fire
// overlay through the post-processing program, the HUD. A missing asset is
// skipped; an incomplete framebuffer ends the frame before anything is drawn.
#include "render/Frame.h"

#include "assets/AssetStore.h"
#include "mesh/Mesh.h"
#include "render/FramePasses.h"
#include "render/Hud.h"

#include <GL/glew.h>

#include <cmath>
#include <numbers>

namespace kestrava {

namespace {

constexpr double kFieldOfViewDegrees = 50.0;
constexpr double kFarPlane = 2000.0;
constexpr double kSceneNear = 1.0;
// Nearer than the scene's: PostProcessingFS.glsl knows both when it compares
// the fires' depth with the scene's.
constexpr double kOverlayNear = 0.1;

void setPerspective(float w, float h, double near) {
    const double top = near * std::tan(kFieldOfViewDegrees * std::numbers::pi / 360.0);
    const double right = top * w / h;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-right, right, -top, top, near, kFarPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// One unit per pixel, origin bottom-left.
void setPixelProjection(float w, float h) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, w, 0.0, h, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// The fixed-function passes (the copy and the HUD) texture from unit 0 only,
// in 2D, modulated by the white current colour. The scene's mesh draws leave
// cube mapping and texture generation on, and the fire pass binds units 1
// and 2; none of that may reach these passes.
void useFlatTexturing() {
    for (GLenum unit : {GL_TEXTURE2, GL_TEXTURE1, GL_TEXTURE0}) {
        glActiveTexture(unit);
        glDisable(GL_TEXTURE_CUBE_MAP);
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
        glDisable(GL_TEXTURE_GEN_R);
        glDisable(GL_TEXTURE_2D);
    }
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void bindUnit(GLenum unit, GLuint texture) {
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void placeShip(const FrameView& view) {
    const Vec3& offset = view.cameraOffset;
    const Vec3& at = view.shipPosition;
    glTranslated(offset.x - at.x, offset.y - at.y, offset.z - at.z);
    view.shipRotation.multiplyGL();
}

// True when the sky will cover every pixel, so the colour clear can go.
bool skyIsDrawable(Skybox& sky) {
    const Texture* map = sky.currentCubeMap();
    return sky.mesh && sky.mesh->isLoaded() && map && map->glName() != 0 &&
           AssetStore::instance()->cubeMapProgram()->usable();
}

// The sky is infinitely far and drawn after every opaque mesh: pinned to the
// far plane, it fills only the pixels nothing nearer has covered, so the
// renderer skips its cube-map look-up wherever a mesh stands. It writes no
// depth, so nothing is ever hidden behind the cube's walls.
void drawSky(Skybox& sky) {
    glDepthRange(1.0, 1.0);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    sky.draw();
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDepthRange(0.0, 1.0);
}

GLuint glNameOf(const Texture* texture) {
    return texture ? texture->glName() : 0;
}

// The scene programs' inputs that hold for the whole frame.
void setSceneInputs(const ShaderProgram& program, const FrameView& view) {
    const Vec3 at = transformDirection(view.viewRotation, view.blastLightAt);
    program.setVec4("blastLight", static_cast<float>(at.x), static_cast<float>(at.y),
                    static_cast<float>(at.z), view.blastLightStrength);
    program.setFloat("explosionFlag", 0.0f);
}

} // namespace

void renderFrame(double width, double height, const FrameView& view) {
    AssetStore* store = AssetStore::instance();
    if (!store || store->framebuffer() == 0 || width < 1.0 || height < 1.0) {
        return;
    }
    const GLuint colour =
        glNameOf(store->colourTarget(static_cast<float>(width), static_cast<float>(height)));
    const GLuint depth = glNameOf(
        store->depthTarget(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)));
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, store->framebuffer());
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, colour,
                              0);
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_TEXTURE_2D, depth, 0);
    glDrawBuffer(GL_COLOR_ATTACHMENT0_EXT);
    if (glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) != GL_FRAMEBUFFER_COMPLETE_EXT) {
        return;
    }
    glClearDepth(1.0);
    drawScene(static_cast<float>(width), static_cast<float>(height), view);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
    postProcessPass(static_cast<float>(width), static_cast<float>(height), view);
}

void drawScene(float width, float height, const FrameView& view) {
    AssetStore& store = *AssetStore::instance();
    glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    setPerspective(width, height, kSceneNear);
    Skybox& sky = store.skybox();
    // Without a sky the clear colour, GL's default black, is the background.
    glClear(skyIsDrawable(sky) ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    endFramePass(FramePass::Clear);
    glPushMatrix();
    view.viewRotation.multiplyGL();
    glEnable(GL_DEPTH_TEST);
    // Every mesh of the scene is closed and wound outward.
    glEnable(GL_CULL_FACE);
    // A program that failed to build is not selected, and what it would
    // draw is left out rather than drawn by the fixed-function pipeline.
    if (store.useProgram(store.simpleProgram())) {
        setSceneInputs(*store.currentProgram(), view);
        drawShip(view);
    }
    endFramePass(FramePass::Ship);
    if (store.useProgram(store.deformProgram())) {
        setSceneInputs(*store.currentProgram(), view);
        if (view.drawEntities) {
            view.drawEntities();
        }
    }
    // The sky is seen from inside its cube.
    glDisable(GL_CULL_FACE);
    drawSky(sky);
    endFramePass(FramePass::Sky);
    // Light is added to what lies behind it, so it comes after the sky.
    if (view.drawBlended && store.useProgram(store.deformProgram())) {
        beginAdditive();
        view.drawBlended();
        endAdditive();
    }
    endFramePass(FramePass::Blasts);
    store.useProgram(nullptr);
    if (view.glows) {
        drawGlows(*view.glows, view.viewRotation, glNameOf(store.texture("fire.png")),
                  view.tickCount * 0.35f);
    }
    endFramePass(FramePass::Glows);
    glPopMatrix();
}

void beginAdditive() {
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glDepthMask(GL_FALSE);
}

void endAdditive() {
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

Mesh* shipMesh(int playerModel) {
    const AssetStore* store = AssetStore::instance();
    if (!store) {
        return nullptr;
    }
    if (playerModel == 0) {
        return store->mesh("spaceship.obj");
    }
    if (playerModel == 1) {
        return store->mesh("spaceship3.obj");
    }
    return nullptr;
}

void drawShip(const FrameView& view) {
    AssetStore& store = *AssetStore::instance();
    Mesh* mesh = shipMesh(view.playerModel);
    if (!mesh) {
        return;
    }
    glPushMatrix();
    placeShip(view);
    mesh->drawReflective(1, store.meshDrawInputs());
    glPopMatrix();
}

void postProcessPass(float width, float height, const FrameView& view) {
    AssetStore& store = *AssetStore::instance();
    const GLuint colour = glNameOf(store.colourTarget(width, height));
    const GLuint depth = glNameOf(
        store.depthTarget(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)));
    glDisable(GL_DEPTH_TEST);
    store.useProgram(nullptr);
    copyToWindow(width, height, colour);
    endFramePass(FramePass::Copy);

    setPerspective(width, height, kOverlayNear);
    const bool overlayReady = store.useProgram(store.postProcessProgram());
    bindUnit(GL_TEXTURE0, colour);
    bindUnit(GL_TEXTURE1, glNameOf(store.texture("fire.png")));
    bindUnit(GL_TEXTURE2, depth);
    if (const ShaderProgram* program = store.currentProgram()) {
        program->setInt("offscrTex", 0);
        program->setInt("auxTex", 1);
        program->setInt("depthBuf", 2);
        program->setFloat("scrWidth", width);
        program->setFloat("scrHeight", height);
        // Kept in single precision, as the shader receives it.
        program->setFloat("time", view.tickCount * 0.35f);
    }
    if (view.showFires != 0 && overlayReady) {
        // The window's depth only sorts the fire discs among themselves.
        glEnable(GL_DEPTH_TEST);
        glClear(GL_DEPTH_BUFFER_BIT);
        drawShipFires(view);
        glDisable(GL_DEPTH_TEST);
    }
    bindUnit(GL_TEXTURE2, 0);
    bindUnit(GL_TEXTURE1, 0);
    bindUnit(GL_TEXTURE0, 0);
    store.useProgram(nullptr);
    endFramePass(FramePass::Flames);

    setPixelProjection(width, height);
    useFlatTexturing();
    drawHud(width, height, view.hud);
    endFramePass(FramePass::Hud);
}

void drawShipFires(const FrameView& view) {
    AssetStore& store = *AssetStore::instance();
    Mesh* mesh = shipMesh(view.playerModel);
    if (!mesh) {
        return;
    }
    glPushMatrix();
    view.viewRotation.multiplyGL();
    placeShip(view);
    mesh->drawPlain(false, store.meshDrawInputs());
    glPopMatrix();
}

} // namespace kestrava

namespace kestrava {

void copyToWindow(float w, float h, std::uint32_t colour) {
    glDisable(GL_BLEND);
    useFlatTexturing();
    glBindTexture(GL_TEXTURE_2D, colour);
    setPixelProjection(w, h);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(0.0f, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(0.0f, h);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(w, h);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(w, 0.0f);
    glEnd();
}

void pushTranslation(const Vec3& offset) {
    glPushMatrix();
    glTranslated(offset.x, offset.y, offset.z);
}

void popTranslation() {
    glPopMatrix();
}

} // namespace kestrava
