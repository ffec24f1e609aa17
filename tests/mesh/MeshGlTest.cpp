// The GL side of meshes against a real context: buffers read back after
// buildBuffers and readCache, and the cache-or-OBJ decision on real files.
#include "mesh/Mesh.h"
#include "mesh/MeshCacheFormat.h"
#include "mesh/MeshFiles.h"

#include "GlContext.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>

namespace kestrava {
namespace {

namespace fs = std::filesystem;

const std::string kTwoGroups = "v 0 0 0\nv 2 0 0\nv 0 3 0\nv 1 1 -4\nvn 0 0 1\nvt 0.5 0.25\n"
                               "g a\nusemtl FireTail\nf 1/1/1 2/1/1 3/1/1\n"
                               "g b\nf 1/1 2/1 3/1 4/1\n";

std::vector<float> readBuffer(GLuint name) {
    glBindBuffer(GL_ARRAY_BUFFER, name);
    GLint size = 0;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    std::vector<float> out(static_cast<std::size_t>(size) / sizeof(float));
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, size, out.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return out;
}

// K copies of `perCopy` floats, each equal to the first.
void expectCopies(const std::vector<float>& data, std::size_t perCopy, std::size_t copies) {
    ASSERT_EQ(data.size(), perCopy * copies);
    for (std::size_t c = 1; c < copies; ++c) {
        ASSERT_TRUE(std::equal(data.begin(), data.begin() + perCopy, data.begin() + c * perCopy))
            << "copy " << c;
    }
}

void expectInstanceIds(const std::vector<float>& ids, std::size_t corners, std::size_t copies) {
    ASSERT_EQ(ids.size(), corners * copies);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        ASSERT_EQ(ids[i], copies == 1 ? 0.0f : static_cast<float>(i / corners)) << i;
    }
}

class MeshGl : public testing::GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        dir_ =
            fs::temp_directory_path() /
            ("kestrava-mesh-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string dir() const { return dir_.string() + "/"; }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::size_t entryCount() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }

    fs::path dir_;
};

TEST_F(MeshGl, LoadObjBuildsFiftyCopiesWithInstanceNumbers) {
    write("ship.obj", kTwoGroups);
    Mesh mesh;
    ASSERT_TRUE(mesh.loadObj("ship.obj", {false, true, false}, dir()));
    EXPECT_EQ(mesh.name(), "ship.obj");
    EXPECT_TRUE(mesh.isLoaded());
    ASSERT_EQ(mesh.groupCount(), 2u);
    EXPECT_EQ(mesh.boundsMin(), (Vec3{0, 0, -4}));
    EXPECT_EQ(mesh.boundsMax(), (Vec3{2, 3, 0}));
    const MeshGroup& quad = mesh.group(1);
    EXPECT_TRUE(quad.loaded);
    EXPECT_EQ(quad.flags, (MeshLoadFlags{false, true, false}));
    EXPECT_EQ(quad.vertexCount, 6);
    EXPECT_EQ(quad.triangleCount, 2);
    EXPECT_EQ(mesh.group(0).material.kind, MaterialKind::Fire);

    const std::vector<float> positions = readBuffer(quad.positionBuffer);
    expectCopies(positions, 18, 50);
    EXPECT_EQ(positions[4 * 3 + 2], -4.0f); // corner 4, (A, D, C)'s second, is D
    EXPECT_TRUE(std::equal(positions.begin(), positions.end(), quad.retainedPositions.data()));
    const std::vector<float> normals = readBuffer(quad.normalBuffer);
    expectCopies(normals, 18, 50);
    EXPECT_TRUE(std::equal(normals.begin(), normals.end(), quad.retainedNormals.data()));
    const std::vector<float> tex = readBuffer(quad.texCoordBuffer);
    expectCopies(tex, 12, 50);
    EXPECT_EQ(tex[1], 0.25f);
    expectInstanceIds(readBuffer(quad.instanceIdBuffer), 6, 50);

    Mesh missing;
    EXPECT_FALSE(missing.loadObj("nothing.obj", {}, dir()));
    EXPECT_FALSE(missing.isLoaded());
    EXPECT_TRUE(missing.name().empty());
}

TEST_F(MeshGl, ReadCacheCopiesFiftyTimesOnlyWhenInstanced) {
    write("ship.obj", kTwoGroups);
    Mesh source;
    ASSERT_TRUE(source.loadObj("ship.obj", {}, dir()));
    std::string bytes;
    encodeMeshCache(source, bytes);

    for (const MeshLoadFlags flags : {MeshLoadFlags{true, true, true}, MeshLoadFlags{}}) {
        const std::size_t copies = flags.instanced ? 50 : 1;
        std::istringstream in(bytes);
        Mesh mesh;
        ASSERT_TRUE(mesh.readCache(in, flags));
        EXPECT_TRUE(mesh.isLoaded());
        ASSERT_EQ(mesh.groupCount(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            const MeshGroup& g = mesh.group(i);
            const MeshGroup& s = source.group(i);
            EXPECT_EQ(g.flags, flags);
            EXPECT_TRUE(g.positions.empty());
            EXPECT_EQ(g.vertexCount, s.vertexCount);
            EXPECT_EQ(g.triangleCount, s.triangleCount);
            EXPECT_EQ(g.material.kind, s.material.kind);
            EXPECT_EQ(std::bit_cast<std::uint32_t>(g.extent),
                      std::bit_cast<std::uint32_t>(s.extent));
            EXPECT_EQ(g.boundsMin, s.boundsMin);
            EXPECT_EQ(g.boundsMax, s.boundsMax);
            const auto corners = static_cast<std::size_t>(g.vertexCount);
            const std::vector<float> positions = readBuffer(g.positionBuffer);
            expectCopies(positions, 3 * corners, copies);
            EXPECT_TRUE(std::equal(positions.begin(), positions.end(), s.retainedPositions.data()));
            expectCopies(readBuffer(g.normalBuffer), 3 * corners, copies);
            expectCopies(readBuffer(g.texCoordBuffer), 2 * corners, copies);
            expectInstanceIds(readBuffer(g.instanceIdBuffer), corners, copies);
            EXPECT_EQ(g.retainedPositions.size(), 3 * corners * copies);
        }
        EXPECT_EQ(mesh.boundsMin(), source.boundsMin());
        EXPECT_EQ(mesh.boundsMax(), source.boundsMax());
    }

    std::istringstream damaged(bytes.substr(0, bytes.size() - 1));
    Mesh refused;
    EXPECT_FALSE(refused.readCache(damaged, {}));
    EXPECT_FALSE(refused.isLoaded());
    EXPECT_EQ(refused.groupCount(), 0u);

    std::istringstream empty(std::string("\0\0\0\0\x1C\0\0\0", 8));
    Mesh none;
    EXPECT_TRUE(none.readCache(empty, {}));
    EXPECT_TRUE(none.isLoaded());
    EXPECT_EQ(none.groupCount(), 0u);
}

TEST_F(MeshGl, CacheIsWrittenOnceUsedAfterwardsAndReplacedWhenDamaged) {
    // No OBJ file: an empty mesh and no cache that could hide it later.
    Mesh missing;
    EXPECT_EQ(loadMeshWithCache(missing, dir(), "ship.obj", {}), MeshSource::Missing);
    EXPECT_FALSE(fs::exists(dir_ / "ship.obj.bin"));
    EXPECT_EQ(missing.groupCount(), 0u);

    write("ship.obj", kTwoGroups);
    Mesh first;
    EXPECT_EQ(loadMeshWithCache(first, dir(), "ship.obj", {true, false, false}),
              MeshSource::ObjFile);
    std::string expected;
    encodeMeshCache(first, expected);
    EXPECT_EQ(read("ship.obj.bin"), expected);
    EXPECT_EQ(entryCount(), 2u) << "a temporary file was left behind";

    // A valid cache wins even over a changed OBJ file.
    write("ship.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    Mesh second;
    EXPECT_EQ(loadMeshWithCache(second, dir(), "ship.obj", {true, false, false}),
              MeshSource::Cache);
    EXPECT_EQ(second.name(), "ship.obj");
    EXPECT_EQ(second.groupCount(), 2u);

    // A damaged cache counts as absent and is replaced from the OBJ file.
    write("ship.obj.bin", expected.substr(0, 100));
    Mesh third;
    EXPECT_EQ(loadMeshWithCache(third, dir(), "ship.obj", {}), MeshSource::ObjFile);
    EXPECT_EQ(third.groupCount(), 1u);
    std::string rewritten;
    encodeMeshCache(third, rewritten);
    EXPECT_EQ(read("ship.obj.bin"), rewritten);

    // A directory where the cache should be: the OBJ file serves, and the
    // directory stays (nothing can be renamed over it).
    fs::remove(dir_ / "ship.obj.bin");
    fs::create_directory(dir_ / "ship.obj.bin");
    Mesh fourth;
    EXPECT_EQ(loadMeshWithCache(fourth, dir(), "ship.obj", {}), MeshSource::ObjFile);
    EXPECT_EQ(fourth.groupCount(), 1u);
    EXPECT_TRUE(fs::is_directory(dir_ / "ship.obj.bin"));
    EXPECT_EQ(entryCount(), 2u) << "a temporary file was left behind";
}

// The one fallback cache of `folder` (named for the OBJ and the data folder).
fs::path fallbackFile(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        found.push_back(e.path());
    }
    EXPECT_EQ(found.size(), 1u);
    return found.empty() ? fs::path() : found.front();
}

// Where the OBJ file's folder refuses the cache (here a directory in its
// place, which no rename can replace; a read-only folder is tried on the real
// game), the cache goes to the fallback folder and is used from there, but
// only for the OBJ file it was made from: an upgrade that keeps the size and
// clamps the dates (to 1, as reproducible packages do) is seen by the hash,
// and a second data folder with its own ship gets a cache of its own.
TEST_F(MeshGl, FallbackCacheServesOnlyTheObjFileItWasMadeFrom) {
    const fs::path fallback = dir_ / "cache" / "kestrava";
    const auto clampDate = [](const fs::path& p) {
        const struct timespec one[2] = {{1, 0}, {1, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), one, 0), 0);
    };
    write("ship.obj", kTwoGroups);
    clampDate(dir_ / "ship.obj");
    fs::create_directory(dir_ / "ship.obj.bin");
    Mesh first;
    EXPECT_EQ(loadMeshWithCache(first, dir(), "ship.obj", {}, fallback.string()),
              MeshSource::ObjFile);
    EXPECT_EQ((fs::status(fallback).permissions() & fs::perms::all), fs::perms::owner_all);
    std::string expected;
    encodeMeshCache(first, expected);
    const std::string keyed = read(fs::relative(fallbackFile(fallback), dir_).string());
    ASSERT_GT(keyed.size(), expected.size());
    EXPECT_EQ(keyed.substr(keyed.size() - expected.size()), expected);

    Mesh second;
    EXPECT_EQ(loadMeshWithCache(second, dir(), "ship.obj", {}, fallback.string()),
              MeshSource::Cache);
    EXPECT_EQ(second.groupCount(), 2u);

    // The same size and date, other triangles: one group, not the cached two.
    std::string upgraded = kTwoGroups;
    upgraded.replace(upgraded.find("g b"), 3, "#  ");
    ASSERT_EQ(upgraded.size(), kTwoGroups.size());
    write("ship.obj", upgraded);
    clampDate(dir_ / "ship.obj");
    Mesh third;
    EXPECT_EQ(loadMeshWithCache(third, dir(), "ship.obj", {}, fallback.string()),
              MeshSource::ObjFile);
    EXPECT_EQ(third.groupCount(), 1u);

    // Another data folder: its own cache, never the first folder's.
    fs::create_directories(dir_ / "other");
    std::ofstream(dir_ / "other" / "ship.obj")
        << "v 0 0 0\nv 1 0 0\nv 0 1 0\ng a\nf 1 2 3\ng b\nf 1 2 3\ng c\nf 1 2 3\n";
    fs::create_directory(dir_ / "other" / "ship.obj.bin");
    Mesh fourth;
    EXPECT_EQ(loadMeshWithCache(fourth, (dir_ / "other").string() + "/", "ship.obj", {},
                                fallback.string()),
              MeshSource::ObjFile);
    EXPECT_EQ(fourth.groupCount(), 3u);
    Mesh fifth;
    EXPECT_EQ(loadMeshWithCache(fifth, dir(), "ship.obj", {}, fallback.string()),
              MeshSource::Cache);
    EXPECT_EQ(fifth.groupCount(), 1u);
}

} // namespace
} // namespace kestrava
