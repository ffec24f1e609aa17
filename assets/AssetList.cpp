// The start-up list: every texture, mesh, cube map, the skybox, the shaders
// and programs, in one fixed order.
// No step checks an earlier one; a missing file leaves its asset empty.
#include "assets/AssetStore.h"

#include "mesh/Mesh.h"

#include <GL/glew.h>

#include <array>

namespace kestrava {

void AssetStore::loadAll(int firstSky, void (*backgroundSetup)()) {
    constexpr MeshLoadFlags kStatic{false, false, false};
    constexpr MeshLoadFlags kInstanced{true, false, false};
    constexpr MeshLoadFlags kMorphing{true, true, true};

    addTexture("fire.png");
    addTexture("hud.png");
    // Only the sky shown first is loaded before the first frame: decoded
    // on a worker while the meshes load, uploaded when the skybox first asks
    // for it. The others follow once the first frame is out.
    const std::array<Texture*, 3> skies = {addLateCubeMap("stormy", ".png"),
                                           addLateCubeMap("hills", ".png"),
                                           addLateCubeMap("mars", ".png")};
    lateCubeMaps_.setBackgroundSetup(backgroundSetup);
    lateCubeMaps_.start(firstSky >= 0 && firstSky < static_cast<int>(skies.size())
                            ? skies[static_cast<std::size_t>(firstSky)]
                            : nullptr);
    addMesh("missile.obj", kInstanced);
    addMesh("spaceship.obj", kStatic);
    addMesh("spaceship3.obj", kStatic);
    addMesh("enemy2.obj", kInstanced);
    Mesh* explosion = addMesh("splosion1.obj", kMorphing);
    Mesh* explosionTarget = addMesh("splosion2.obj", kMorphing);
    explosion->setMorphTarget(*explosionTarget);
    addMesh("envCube.obj", kStatic);
    addMesh("fireball.obj", kStatic);
    // After the cube maps and the sky mesh are registered.
    skybox_.setup();

    // One shader object serves several programs: FS in deform and simple,
    // SimpleVS in cubeMap, simple and the fire overlay.
    const std::string shaders = dataDirectory() + "Shaders/";
    // A second build of a fragment file with one name defined; only from a
    // file that built, so a broken one is named once, not twice.
    const auto buildVariant = [&shaders](const ShaderSource& built, const char* file,
                                         const char* define, ShaderSource& variant,
                                         const ShaderSource& vertex, ShaderProgram& program) {
        if (built.compiled()) {
            variant.load(shaders + file, GL_FRAGMENT_SHADER,
                         std::string("#define ") + define + "\r\n");
            program.link(vertex, variant);
        }
    };
    deformVertexShader_.load(shaders + "Deform.glsl", GL_VERTEX_SHADER);
    fragmentShader_.load(shaders + "FS.glsl", GL_FRAGMENT_SHADER);
    deform_.link(deformVertexShader_, fragmentShader_);
    buildVariant(fragmentShader_, "FS.glsl", "NO_BLAST", entityFragmentShader_, deformVertexShader_,
                 entity_);
    buildVariant(fragmentShader_, "FS.glsl", "ONLY_BLAST", blastFragmentShader_,
                 deformVertexShader_, blast_);
    simpleVertexShader_.load(shaders + "SimpleVS.glsl", GL_VERTEX_SHADER);
    cubeMapFragmentShader_.load(shaders + "CubeMapFS.glsl", GL_FRAGMENT_SHADER);
    cubeMap_.link(simpleVertexShader_, cubeMapFragmentShader_);
    buildVariant(cubeMapFragmentShader_, "CubeMapFS.glsl", "ONE_SKY", oneSkyFragmentShader_,
                 simpleVertexShader_, oneSky_);
    simple_.link(simpleVertexShader_, fragmentShader_);
    fireOverlayFragmentShader_.load(shaders + "PostProcessingFS.glsl", GL_FRAGMENT_SHADER);
    fireOverlay_.link(simpleVertexShader_, fireOverlayFragmentShader_);
}

const std::vector<std::string>& AssetStore::startupFiles() {
    // The same names as loadAll above and the sounds of game/Startup; a
    // test loads a folder holding only these, so a file added there and
    // forgotten here shows.
    static const std::vector<std::string> files = [] {
        std::vector<std::string> list = {"Textures/fire.png", "Textures/hud.png"};
        for (const char* mesh : {"missile", "spaceship", "spaceship3", "enemy2", "splosion1",
                                 "splosion2", "envCube", "fireball"}) {
            list.push_back(std::string(mesh) + ".obj");
        }
        list.push_back("ELSHOT.ogg");
        list.push_back("BLAST.ogg");
        for (const char* sky : {"stormy", "hills", "mars"}) {
            for (const std::string& face : Texture::cubeMapFileNames(sky, ".png")) {
                list.push_back(face);
            }
        }
        for (const char* shader : {"Deform", "FS", "SimpleVS", "CubeMapFS", "PostProcessingFS"}) {
            list.push_back(std::string("Shaders/") + shader + ".glsl");
        }
        return list;
    }();
    return files;
}

} // namespace kestrava
