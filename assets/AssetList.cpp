// The start-up list: every texture, mesh, cube map, the sound, the skybox,
// the shaders and programs and the framebuffer object, in one fixed order.
// No step checks an earlier one; a missing file leaves its asset empty.
#include "assets/AssetStore.h"

#include "mesh/Mesh.h"

#include <GL/glew.h>

namespace kestrava {

void AssetStore::loadAll() {
    constexpr MeshLoadFlags kStatic{false, false, false};
    constexpr MeshLoadFlags kInstanced{true, false, false};
    constexpr MeshLoadFlags kMorphing{true, true, true};

    addTexture("fire.png");
    addTexture("hud.png");
    addMesh("missile.obj", kInstanced);
    addMesh("spaceship.obj", kStatic);
    addMesh("spaceship3.obj", kStatic);
    addMesh("enemy2.obj", kInstanced);
    Mesh* explosion = addMesh("splosion1.obj", kMorphing);
    Mesh* explosionTarget = addMesh("splosion2.obj", kMorphing);
    explosion->setMorphTarget(*explosionTarget);
    addMesh("envCube.obj", kStatic);
    soundPlayer_.init();
    soundPlayer_.loadOgg(dataDirectory() + "ELSHOT.ogg");
    soundPlayer_.loadOgg(Sound::Blast, dataDirectory() + "BLAST.ogg");
    addMesh("fireball.obj", kStatic);
    addCubeMap("stormy", ".png");
    addCubeMap("hills", ".png");
    addCubeMap("mars", ".png");
    // After the cube maps and the sky mesh are registered; its option is
    // therefore the panel's first.
    skybox_.setup();

    // One shader object serves several programs: FS in deform and simple,
    // SimpleVS in cubeMap, simple and postProcess.
    deformVertexShader_.load("data/Shaders/Deform.glsl", GL_VERTEX_SHADER);
    fragmentShader_.load("data/Shaders/FS.glsl", GL_FRAGMENT_SHADER);
    deform_.link(deformVertexShader_, fragmentShader_);
    simpleVertexShader_.load("data/Shaders/SimpleVS.glsl", GL_VERTEX_SHADER);
    cubeMapFragmentShader_.load("data/Shaders/CubeMapFS.glsl", GL_FRAGMENT_SHADER);
    cubeMap_.link(simpleVertexShader_, cubeMapFragmentShader_);
    simple_.link(simpleVertexShader_, fragmentShader_);
    postProcessingFragmentShader_.load("data/Shaders/PostProcessingFS.glsl", GL_FRAGMENT_SHADER);
    postProcess_.link(simpleVertexShader_, postProcessingFragmentShader_);

    GLuint framebuffer = 0;
    glGenFramebuffersEXT(1, &framebuffer);
    framebufferName_ = framebuffer;
}

} // namespace kestrava
