// The three passes of a frame, each straight into the window's back buffer:
// the scene, the ship's fire overlay blended over it through the
// post-processing program, the HUD. A missing asset is skipped. There is no
// offscreen target: copying the scene out of one took a quarter of the frame
// on llvmpipe, and the overlay needs nothing the window's own depth buffer
// does not hold.
#include "render/Frame.h"

#include "assets/AssetStore.h"
#include "math/Transforms.h"
#include "mesh/Mesh.h"
#include "render/EntityDraw.h"
#include "render/FramePasses.h"
#include "render/GlState.h"
#include "render/Hud.h"
#include "render/SkyDraw.h"

#include <GL/glew.h>

#include <cmath>
#include <numbers>

namespace kestrava {

namespace {

constexpr double kFieldOfViewDegrees = 50.0;
constexpr double kFarPlane = 2000.0;
// The fires are depth tested against the scene's depth, so they share its
// projection.
constexpr double kSceneNear = 1.0;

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

void bindUnit(GLenum unit, GLuint texture) {
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void placeShip(const FrameView& view) {
    glTranslated(view.shipAt.x, view.shipAt.y, view.shipAt.z);
    view.shipRotation.multiplyGL();
}

// The sky is infinitely far, so it goes first, over every pixel, with no
// depth test and no depth written: whatever comes after hides it. Drawing it
// last behind the meshes' depth skipped the pixels they cover, but testing
// every other pixel against the depth buffer cost llvmpipe more.
void drawSkyBehind(const Skybox& sky, int choice) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    drawSky(sky, choice);
}

// A program built for one kind of draw when it built, the general one
// otherwise.
ShaderProgram* specialisedOr(ShaderProgram* specialised, ShaderProgram* general) {
    return specialised->usable() ? specialised : general;
}

GLuint glNameOf(const Texture* texture) {
    return texture ? texture->glName() : 0;
}

// What a mesh draw reads: the inputs of the program in use and the sky's map
// the mesh mirrors; the small entities mirror the small map, a few dozen
// pixels each, as well as from the full one, without the sparkle.
MeshDrawInputs drawInputs(const FrameView& view, bool small) {
    const ShaderProgram* program = AssetStore::instance()->currentProgram();
    MeshDrawInputs inputs = program ? program->meshInputs() : MeshDrawInputs{};
    const Texture* map = AssetStore::instance()->skybox().cubeMap(view.sky);
    inputs.cubeMap = map ? (small ? map->reflectionGlName() : map->glName()) : 0;
    return inputs;
}

void drawShip(const FrameView& view) {
    if (!view.ship) {
        return;
    }
    glPushMatrix();
    placeShip(view);
    view.ship->drawReflective(1, drawInputs(view, false));
    glPopMatrix();
}

void drawShipFires(const FrameView& view) {
    if (!view.ship) {
        return;
    }
    glPushMatrix();
    view.viewRotation.multiplyGL();
    placeShip(view);
    view.ship->drawPlain(false, drawInputs(view, false));
    glPopMatrix();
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
    if (!AssetStore::instance() || width < 1.0 || height < 1.0) {
        return;
    }
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    drawScenePass(w, h, view);
    drawFireOverlayPass(w, h, view);
    drawHudPass(w, h, view);
}

void drawScenePass(float width, float height, const FrameView& view) {
    AssetStore& store = *AssetStore::instance();
    glClearDepth(1.0);
    glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    setPerspective(width, height, kSceneNear);
    Skybox& sky = store.skybox();
    // Without a sky the clear colour, GL's default black, is the background.
    glClear(skyIsDrawable(sky, view.sky) ? GL_DEPTH_BUFFER_BIT
                                         : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    endFramePass(FramePass::Clear);
    glPushMatrix();
    view.viewRotation.multiplyGL();
    drawSkyBehind(sky, view.sky);
    endFramePass(FramePass::Sky);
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
    const bool entitiesReady =
        store.useProgram(specialisedOr(store.entityProgram(), store.deformProgram()));
    if (entitiesReady) {
        setSceneInputs(*store.currentProgram(), view);
        drawEntityBatch(view.missiles, drawInputs(view, true));
    }
    endFramePass(FramePass::Missiles);
    if (entitiesReady) {
        drawEntityBatch(view.enemies, drawInputs(view, true));
    }
    endFramePass(FramePass::Enemies);
    // The flat discs and the fires after it are seen from either side.
    glDisable(GL_CULL_FACE);
    // Light is added to what lies behind it, so it comes after the sky.
    if (!view.blasts.empty() &&
        store.useProgram(specialisedOr(store.blastProgram(), store.deformProgram()))) {
        beginAdditive(FaceCulling::Back);
        drawBlasts(view.blastMesh, view.blasts, *store.currentProgram(), drawInputs(view, true));
        endAdditive();
    }
    endFramePass(FramePass::Blasts);
    store.useProgram(nullptr);
    drawGlows(view.glows, view.viewRotation, glNameOf(store.texture("fire.png")),
              view.tickCount * 0.35f);
    endFramePass(FramePass::Glows);
    glPopMatrix();
}

void drawFireOverlayPass(float width, float height, const FrameView& view) {
    AssetStore& store = *AssetStore::instance();
    setPerspective(width, height, kSceneNear);
    const bool overlayReady = store.useProgram(store.postProcessProgram());
    bindUnit(GL_TEXTURE1, glNameOf(store.texture("fire.png")));
    if (const ShaderProgram* program = store.currentProgram()) {
        program->setInt("auxTex", 1);
        // Kept in single precision, as the shader receives it.
        program->setFloat("time", view.tickCount * 0.35f);
    }
    if (view.showFires != 0 && overlayReady) {
        beginDepthTestedOverlay();
        drawShipFires(view);
        endDepthTestedOverlay();
    }
    bindUnit(GL_TEXTURE1, 0);
    glActiveTexture(GL_TEXTURE0);
    store.useProgram(nullptr);
    endFramePass(FramePass::FireOverlay);
}

void drawHudPass(float width, float height, const FrameView& view) {
    setPixelProjection(width, height);
    setHudDrawing();
    drawHud(width, height, view.hud);
    endFramePass(FramePass::Hud);
}

} // namespace kestrava
