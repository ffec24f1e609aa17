// The three passes of a frame, each straight into the window's back buffer:
// the scene, the ship's fire overlay blended over it through the
// post-processing program, the HUD. A missing asset is skipped. There is no
// offscreen target: copying the scene out of one took a quarter of the frame
// on llvmpipe, and the overlay needs nothing the window's own depth buffer
// does not hold.
#include "render/Frame.h"

#include "assets/AssetStore.h"
#include "math/Transforms.h"
#include "mesh/MeshDraw.h"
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

void placeShip(const FrameView& view) {
    glTranslated(view.shipAt.x, view.shipAt.y, view.shipAt.z);
    view.shipRotation.multiplyGL();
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
    const ShaderProgram* program = programInUse();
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
    drawReflective(*view.ship, 1, drawInputs(view, false));
    glPopMatrix();
}

void drawShipFires(const FrameView& view) {
    if (!view.ship) {
        return;
    }
    glPushMatrix();
    view.viewRotation.multiplyGL();
    placeShip(view);
    drawPlain(*view.ship, false, drawInputs(view, false));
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
    // The sky is infinitely far, so it goes first, over every pixel, with no
    // depth test and no depth written: whatever comes after hides it. Drawing
    // it last behind the meshes' depth skipped the pixels they cover, but
    // testing every other pixel against the depth buffer cost llvmpipe more.
    if (setupSkyPass(skyProgram())) {
        drawSky(sky, view.sky);
    }
    endFramePass(FramePass::Sky);
    // A program that failed to build is not selected, and what it would
    // draw is left out rather than drawn by the fixed-function pipeline.
    if (setupSurfacePass(store.simpleProgram())) {
        setSceneInputs(*programInUse(), view);
        drawShip(view);
    }
    endFramePass(FramePass::Ship);
    const bool entitiesReady =
        setupSurfacePass(specialisedOr(store.entityProgram(), store.deformProgram()));
    if (entitiesReady) {
        setSceneInputs(*programInUse(), view);
        drawEntityBatch(view.missiles, drawInputs(view, true));
    }
    endFramePass(FramePass::Missiles);
    if (entitiesReady) {
        drawEntityBatch(view.enemies, drawInputs(view, true));
    }
    endFramePass(FramePass::Enemies);
    // Light is added to what lies behind it, so it comes after the sky.
    if (!view.blasts.empty() &&
        setupBlastPass(specialisedOr(store.blastProgram(), store.deformProgram()))) {
        drawBlasts(view.blastMesh, view.blasts, *programInUse(), drawInputs(view, true));
    }
    endFramePass(FramePass::Blasts);
    if (!view.glows.empty()) {
        const std::uint32_t fire = glNameOf(store.texture("fire.png"));
        setupGlowPass();
        drawGlows(view.glows, view.viewRotation, fire, view.tickCount * 0.35f);
    }
    endFramePass(FramePass::Glows);
    glPopMatrix();
}

void drawFireOverlayPass(float width, float height, const FrameView& view) {
    AssetStore& store = *AssetStore::instance();
    if (view.showFires == 0 || !view.ship) {
        endFramePass(FramePass::FireOverlay);
        return;
    }
    setPerspective(width, height, kSceneNear);
    if (setupFireOverlayPass(store.fireOverlayProgram())) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, glNameOf(store.texture("fire.png")));
        programInUse()->setInt("auxTex", 1);
        // Kept in single precision, as the shader receives it.
        programInUse()->setFloat("time", view.tickCount * 0.35f);
        drawShipFires(view);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
    }
    endFramePass(FramePass::FireOverlay);
}

void drawHudPass(float width, float height, const FrameView& view) {
    setPixelProjection(width, height);
    setupHudPass();
    drawHud(width, height, view.hud);
    endFramePass(FramePass::Hud);
}

} // namespace kestrava
