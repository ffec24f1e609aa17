// The store's start-up list on a copy of the generated data, against the real
// GL: what it registers and how lookups match, the explosion pair,
// the cache decision across starts, and every asset file missing in turn.
#include "assets/AssetStore.h"
#include "mesh/Mesh.h"

#include "DataCopy.h"
#include "GlContext.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace kestrava {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kMeshes = {"missile.obj", "spaceship.obj", "spaceship3.obj",
                                          "enemy2.obj",  "splosion1.obj", "splosion2.obj",
                                          "envCube.obj", "fireball.obj"};
const std::vector<std::string> kSkies = {"stormy", "hills", "mars"};
const std::vector<std::string> kFaces = {"_positive_x", "_positive_y", "_positive_z",
                                         "_negative_x", "_negative_y", "_negative_z"};

// Identity of a file's current contents: a rewrite goes through a rename, so
// it changes the inode even when the bytes are the same.
ino_t inodeOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

class StoreGl : public testing::GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        store().releaseAll();
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    void TearDown() override { store().releaseAll(); }

    static AssetStore& store() { return *AssetStore::instance(); }

    // loadAll with standard output captured (failed shaders print there).
    static std::string loadAllQuietly() {
        ::testing::internal::CaptureStdout();
        store().loadAll();
        std::fflush(stdout);
        return ::testing::internal::GetCapturedStdout();
    }
};

TEST_F(StoreGl, LoadAllRegistersTheListAndLooksUpByExactName) {
    testing::DataCopy data(KESTRAVA_DATA_DIR, "list");
    EXPECT_EQ(loadAllQuietly(), "");
    AssetStore& s = store();

    // The skies are named at once and loaded when first asked for.
    for (const char* name : {"stormy", "hills", "mars"}) {
        ASSERT_NE(s.texture(name), nullptr) << name;
        EXPECT_EQ(s.texture(name)->glName(), 0u) << name;
        s.lateCubeMaps().finish(s.texture(name));
    }
    for (const char* name : {"fire.png", "hud.png", "stormy", "hills", "mars"}) {
        const Texture* t = s.texture(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_GT(t->width(), 0.0f) << name;
    }
    for (const std::string& name : kMeshes) {
        const Mesh* m = s.mesh(name);
        ASSERT_NE(m, nullptr) << name;
        EXPECT_TRUE(m->isLoaded()) << name;
        EXPECT_GT(m->groupCount(), 0u) << name;
    }
    for (const char* miss : {"stormy.png", "Stormy", "Fire.png", "textures/fire.png"}) {
        EXPECT_EQ(s.texture(miss), nullptr) << miss;
    }
    for (const char* miss : {"missile", "Missile.obj", "missile.obj.bin", ""}) {
        EXPECT_EQ(s.mesh(miss), nullptr) << miss;
    }

    // The explosion morphs toward splosion2, group by group; splosion2 itself
    // morphs toward nothing.
    const Mesh* from = s.mesh("splosion1.obj");
    const Mesh* to = s.mesh("splosion2.obj");
    for (std::size_t i = 0; i < from->groupCount(); ++i) {
        EXPECT_NE(from->group(i).morphPositionBuffer, 0u) << i;
        EXPECT_NE(from->group(i).morphNormalBuffer, 0u) << i;
        EXPECT_TRUE(from->group(i).flags.morphing) << i;
        GLint bytes = 0;
        glBindBuffer(GL_ARRAY_BUFFER, from->group(i).morphPositionBuffer);
        glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
        EXPECT_EQ(bytes, to->group(i).vertexCount * 3 * 50 * 4) << i;
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    for (std::size_t i = 0; i < to->groupCount(); ++i) {
        EXPECT_EQ(to->group(i).morphPositionBuffer, 0u) << i;
    }

    EXPECT_EQ(s.skybox().mesh, s.mesh("envCube.obj"));
    EXPECT_EQ(s.skybox().cubeMap(0), s.texture("stormy"));
    EXPECT_EQ(s.skybox().cubeMap(2), s.texture("mars"));
    EXPECT_EQ(s.skybox().cubeMap(3), nullptr);

    // What the start-up list leaves for the first frame; the skies, loaded
    // later and perhaps in the middle of a frame, leave the state alone.
    GLint bound = 0;
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_CUBE_MAP));
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), s.texture("hud.png")->glName());
    glGetIntegerv(GL_TEXTURE_BINDING_CUBE_MAP, &bound);
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The data root moves as a whole, and the listed files are all loadAll
// reads: a folder holding only them, away from the working directory, loads
// every asset and compiles every shader.
TEST_F(StoreGl, LoadAllReadsExactlyTheListedFilesBelowItsDataDirectory) {
    const fs::path elsewhere = testing::scratchDirectory("cwd");
    const fs::path root = testing::scratchDirectory("root") / "a data root";
    for (const std::string& name : AssetStore::startupFiles()) {
        ASSERT_TRUE(fs::is_regular_file(fs::path(KESTRAVA_DATA_DIR) / name)) << name;
        fs::create_directories((root / name).parent_path());
        fs::copy_file(fs::path(KESTRAVA_DATA_DIR) / name, root / name);
    }
    const fs::path previous = fs::current_path();
    fs::current_path(elsewhere);
    AssetStore& s = store();
    // Without the trailing separator, as a player would type it.
    s.setDataDirectory(root.string());
    const std::string printed = loadAllQuietly();
    s.setDataDirectory("data/");
    fs::current_path(previous);

    EXPECT_EQ(printed, "");
    for (const char* name : {"fire.png", "hud.png", "stormy", "hills", "mars"}) {
        ASSERT_NE(s.texture(name), nullptr) << name;
        s.lateCubeMaps().finish(s.texture(name));
        EXPECT_GT(s.texture(name)->width(), 0.0f) << name;
    }
    for (const std::string& name : kMeshes) {
        EXPECT_TRUE(s.mesh(name)->isLoaded()) << name;
    }
    EXPECT_TRUE(fs::is_empty(elsewhere));
    fs::remove_all(elsewhere);
    fs::remove_all(root.parent_path());
}

TEST_F(StoreGl, EveryProgramLinksWithItsDrawInputsResolved) {
    testing::DataCopy data(KESTRAVA_DATA_DIR, "programs");
    loadAllQuietly();
    AssetStore& s = store();
    for (ShaderProgram* p :
         {s.deformProgram(), s.simpleProgram(), s.cubeMapProgram(), s.oneSkyProgram(),
          s.fireOverlayProgram(), s.entityProgram(), s.blastProgram()}) {
        GLint linked = GL_FALSE;
        glGetProgramiv(p->glName(), GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE);
    }
    EXPECT_EQ(s.fireOverlayProgram()->location("time"),
              glGetUniformLocation(s.fireOverlayProgram()->glName(), "time"));

    const MeshDrawInputs& inputs = s.deformProgram()->meshInputs();
    // Reported as "instanceTransMats[0]", asked for by its bare name.
    EXPECT_NE(inputs.instanceTransMats, -1);
    EXPECT_EQ(inputs.instanceTransMats,
              glGetUniformLocation(s.deformProgram()->glName(), "instanceTransMats"));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(StoreGl, CacheFilesAreWrittenOnceReadLaterAndRebuiltOnlyWhereMissingOrDamaged) {
    testing::DataCopy data(KESTRAVA_DATA_DIR, "cache");
    loadAllQuietly();
    std::map<std::string, ino_t> inodes;
    std::map<std::string, std::size_t> groups;
    for (const std::string& name : kMeshes) {
        inodes[name] = inodeOf(data.data(name + ".bin"));
        ASSERT_NE(inodes[name], 0u) << name << ".bin not written";
        groups[name] = store().mesh(name)->groupCount();
    }
    const auto enemySize = fs::file_size(data.data("enemy2.obj.bin"));
    store().releaseAll();

    // Next start: the missile's cache is gone, the enemy's is damaged, and
    // every other OBJ file is emptied, so only a cache can still fill it.
    fs::remove(data.data("missile.obj.bin"));
    fs::resize_file(data.data("enemy2.obj.bin"), enemySize / 2);
    for (const std::string& name : kMeshes) {
        if (name != "missile.obj" && name != "enemy2.obj") {
            std::ofstream(data.data(name), std::ios::trunc);
        }
    }
    loadAllQuietly();
    for (const std::string& name : kMeshes) {
        const Mesh* m = store().mesh(name);
        ASSERT_NE(m, nullptr) << name;
        EXPECT_TRUE(m->isLoaded()) << name;
        EXPECT_EQ(m->groupCount(), groups[name]) << name;
        // The removed file's inode is free again and may come back; the
        // damaged one is replaced while it still exists, so it cannot.
        if (name == "missile.obj") {
            EXPECT_TRUE(fs::exists(data.data(name + ".bin")));
        } else {
            const bool rebuilt = name == "enemy2.obj";
            EXPECT_EQ(inodeOf(data.data(name + ".bin")) != inodes[name], rebuilt) << name;
        }
        EXPECT_FALSE(fs::exists(data.data(name + ".bin.tmp"))) << name;
    }
    EXPECT_EQ(fs::file_size(data.data("enemy2.obj.bin")), enemySize);
}

TEST_F(StoreGl, MismatchedMorphTargetPairsNothing) {
    testing::DataCopy data(KESTRAVA_DATA_DIR, "mismatch");
    fs::copy_file(data.data("envCube.obj"), data.data("splosion2.obj"),
                  fs::copy_options::overwrite_existing);
    loadAllQuietly();
    const Mesh* from = store().mesh("splosion1.obj");
    ASSERT_TRUE(from->isLoaded());
    for (std::size_t i = 0; i < from->groupCount(); ++i) {
        EXPECT_EQ(from->group(i).morphPositionBuffer, 0u) << i;
        EXPECT_EQ(from->group(i).morphNormalBuffer, 0u) << i;
    }
}

// Every file the store's start-up list reads, removed in turn.
std::vector<std::string> listedFiles() {
    std::vector<std::string> files = {"Textures/fire.png", "Textures/hud.png"};
    files.insert(files.end(), kMeshes.begin(), kMeshes.end());
    for (const std::string& sky : kSkies) {
        for (const std::string& face : kFaces) {
            files.push_back(sky + face + ".png");
        }
    }
    for (const char* shader :
         {"Deform.glsl", "FS.glsl", "SimpleVS.glsl", "CubeMapFS.glsl", "PostProcessingFS.glsl"}) {
        files.push_back(std::string("Shaders/") + shader);
    }
    return files;
}

class MissingAsset : public StoreGl, public ::testing::WithParamInterface<std::string> {};

TEST_P(MissingAsset, LoadAllCompletesAndTheAssetStaysEmptyButRegistered) {
    const std::string file = GetParam();
    testing::DataCopy data(KESTRAVA_DATA_DIR,
                           "missing-" + std::to_string(std::hash<std::string>{}(file)));
    ASSERT_TRUE(fs::remove(data.data(file))) << file;
    const std::string printed = loadAllQuietly();
    AssetStore& s = store();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    const fs::path path(file);
    if (path.extension() == ".obj") {
        const Mesh* m = s.mesh(file);
        ASSERT_NE(m, nullptr);
        EXPECT_FALSE(m->isLoaded());
        EXPECT_EQ(m->groupCount(), 0u);
        EXPECT_FALSE(fs::exists(data.data(file + ".bin")));
    } else if (path.parent_path() == "Textures") {
        const Texture* t = s.texture(path.filename().string());
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->isValid());
        EXPECT_EQ(t->width(), 0.0f);
    } else if (path.extension() == ".png") {
        // The gap is filled: six faces of one size, a complete cube map.
        // A sky loaded late is filled the same way.
        const std::string sky = file.substr(0, file.find('_'));
        Texture* t = s.texture(sky);
        ASSERT_NE(t, nullptr);
        s.lateCubeMaps().finish(t);
        EXPECT_TRUE(t->isValid());
        EXPECT_GT(t->width(), 0.0f);
        glBindTexture(GL_TEXTURE_CUBE_MAP, t->glName());
        for (GLenum face = GL_TEXTURE_CUBE_MAP_POSITIVE_X; face <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z;
             ++face) {
            GLint width = 0;
            glGetTexLevelParameteriv(face, 0, GL_TEXTURE_WIDTH, &width);
            EXPECT_EQ(static_cast<float>(width), t->width()) << face;
        }
    } else {
        // Named once, and every program built from it is left out.
        const std::string named = "/" + file;
        const std::size_t first = printed.find(named);
        EXPECT_NE(first, std::string::npos) << printed;
        EXPECT_EQ(printed.find(named, first + 1), std::string::npos) << printed;
        int usable = 0;
        for (const ShaderProgram* p :
             {s.deformProgram(), s.simpleProgram(), s.cubeMapProgram(), s.oneSkyProgram(),
              s.fireOverlayProgram(), s.entityProgram(), s.blastProgram()}) {
            usable += p->usable();
        }
        // Of seven programs: SimpleVS and FS serve four each, Deform three,
        // CubeMapFS two.
        const int lost = file == "Shaders/SimpleVS.glsl" || file == "Shaders/FS.glsl" ? 4
                         : file == "Shaders/Deform.glsl"                              ? 3
                         : file == "Shaders/CubeMapFS.glsl"                           ? 2
                                                                                      : 1;
        EXPECT_EQ(usable, 7 - lost);
    }
    // Every lookup the game makes still answers.
    for (const std::string& name : kMeshes) {
        EXPECT_NE(s.mesh(name), nullptr) << name;
    }
    for (const char* name : {"fire.png", "hud.png", "stormy", "hills", "mars"}) {
        EXPECT_NE(s.texture(name), nullptr) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(EachListedFile, MissingAsset, ::testing::ValuesIn(listedFiles()),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

} // namespace
} // namespace kestrava
