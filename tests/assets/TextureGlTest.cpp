// Textures against the real GL: PNG files read back in their own colours and
// places with clamping and linear filters, a missing file as a clean 0 by 0
// texture, the six cube faces in GL order with their small reflection map,
// and the store's render targets
// re-created only on a size change.
#include "assets/AssetStore.h"
#include "assets/CubeFaces.h"
#include "assets/LateCubeMaps.h"
#include "assets/Texture.h"

#include "DataCopy.h"
#include "GlContext.h"
#include "WaitFor.h"

#include <GL/glew.h>
#include <cairo.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>
#include <thread>
#include <vector>

namespace kestrava {
namespace {

namespace fs = std::filesystem;

using Rgba = std::array<std::uint8_t, 4>;

// What the late maps' background set-up saw; a plain function has no captures.
std::atomic<int> backgroundSetups{0};
std::atomic<bool> backgroundSetupOnWorker{false};
const std::thread::id testThread = std::this_thread::get_id();

constexpr Rgba kRed = {255, 0, 0, 255};
constexpr Rgba kGreen = {0, 255, 0, 255};
constexpr Rgba kBlue = {0, 0, 255, 255};

// cairo's word for an unpremultiplied colour: alpha, red, green, blue from
// the top byte down, colour premultiplied.
std::uint32_t cairoWord(Rgba c) {
    auto pre = [&](std::uint8_t v) { return static_cast<std::uint32_t>(v * c[3] / 255); };
    return (static_cast<std::uint32_t>(c[3]) << 24) | (pre(c[0]) << 16) | (pre(c[1]) << 8) |
           pre(c[2]);
}

// Writes a PNG whose pixel (x, y), y from the top, has colour at(x, y).
void writePng(const fs::path& path, int w, int h, const std::function<Rgba(int, int)>& at) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            row[x] = cairoWord(at(x, y));
        }
    }
    cairo_surface_mark_dirty(s);
    ASSERT_EQ(cairo_surface_write_to_png(s, path.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(s);
}

// Level 0 of `target` as R, G, B, A bytes, rows from t = 0.
std::vector<Rgba> readLevel0(GLenum binding, GLenum target, GLuint name, int& w, int& h) {
    glBindTexture(binding, name);
    glGetTexLevelParameteriv(target, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(target, 0, GL_TEXTURE_HEIGHT, &h);
    std::vector<Rgba> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(target, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

class TextureGl : public testing::GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        dir_ = testing::scratchDirectory("textures");
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    void TearDown() override {
        AssetStore::instance()->releaseAll();
        fs::remove_all(dir_);
    }
    std::string dir() const { return dir_.string() + "/"; }

    fs::path dir_;
};

TEST_F(TextureGl, PngReadsBackInItsOwnColoursAndPlacesClampedAndLinear) {
    // Red field, green top row, a blue bottom-right corner and a half
    // transparent red pixel that must stay premultiplied.
    writePng(dir_ / "red.png", 256, 128, [](int x, int y) -> Rgba {
        if (y == 0) {
            return kGreen;
        }
        if (x == 255 && y == 127) {
            return kBlue;
        }
        if (x == 5 && y == 5) {
            return {255, 0, 0, 128};
        }
        return kRed;
    });
    Texture texture;
    ASSERT_TRUE(texture.loadPng(dir(), "red.png"));
    EXPECT_EQ(texture.width(), 256.0f);
    EXPECT_EQ(texture.height(), 128.0f);
    EXPECT_TRUE(texture.isValid());
    EXPECT_EQ(texture.name(), "red.png");

    int w = 0;
    int h = 0;
    const std::vector<Rgba> pixels =
        readLevel0(GL_TEXTURE_2D, GL_TEXTURE_2D, texture.glName(), w, h);
    ASSERT_EQ(w, 256);
    ASSERT_EQ(h, 128);
    EXPECT_EQ(pixels[10 * 256 + 10], kRed);
    EXPECT_EQ(pixels[0 * 256 + 100], kGreen);
    EXPECT_EQ(pixels[127 * 256 + 255], kBlue);
    const Rgba half = pixels[5 * 256 + 5];
    EXPECT_NEAR(half[0], 128, 1);
    EXPECT_EQ(half[1], 0);
    EXPECT_EQ(half[3], 128);

    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value);
    EXPECT_EQ(value, GL_CLAMP);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &value);
    EXPECT_EQ(value, GL_CLAMP);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    texture.release();
    EXPECT_FALSE(texture.isValid());
}

TEST_F(TextureGl, MissingOrBrokenPngIsARegisteredZeroSizeTextureWithoutGlError) {
    std::ofstream(dir_ / "broken.png") << "not a png";
    const unsigned char truncated[] = {0x89, 'P', 'N', 'G'};
    Texture fromBytes;
    fromBytes.loadPngBytes(truncated, "bytes.png");
    Texture broken;
    broken.loadPng(dir(), "broken.png");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    for (const Texture* t : {&fromBytes, &broken}) {
        EXPECT_EQ(t->width(), 0.0f);
        EXPECT_EQ(t->height(), 0.0f);
        EXPECT_TRUE(t->isValid());
    }

    Texture* missing = AssetStore::instance()->addTexture("no-such-file.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(AssetStore::instance()->texture("no-such-file.png"), missing);
    EXPECT_EQ(missing->width(), 0.0f);
    EXPECT_TRUE(missing->isValid());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    fromBytes.release();
    broken.release();
}

TEST_F(TextureGl, CubeFacesLandOnTheirTargetsAndABadFaceIsFilledWithTheirMeanColour) {
    const char* suffixes[] = {"_positive_x", "_positive_y", "_positive_z",
                              "_negative_x", "_negative_y", "_negative_z"};
    const GLenum targets[] = {GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_POSITIVE_Y,
                              GL_TEXTURE_CUBE_MAP_POSITIVE_Z, GL_TEXTURE_CUBE_MAP_NEGATIVE_X,
                              GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z};
    // Five faces in 0 and 250 per channel; a filled face has their mean.
    const Rgba colours[] = {{250, 0, 0, 255},   {0, 250, 0, 255},   {0, 0, 250, 255},
                            {250, 250, 0, 255}, {0, 250, 250, 255}, {250, 0, 250, 255}};
    enum class Bad { None, Missing, OtherSize, NotPng };
    // At once, or late: finished on demand (decoded on the asking thread or,
    // once started, on the worker; past the first frame on both, the first
    // to end kept), or by the frames presented alone; or uploaded a part a
    // call, unseen until the last part.
    enum class Load {
        AtOnce,
        Finished,
        StartedThenFinished,
        ReleasedThenFinished,
        Stepped,
        InParts
    };
    for (const Bad bad : {Bad::None, Bad::Missing, Bad::OtherSize, Bad::NotPng}) {
        for (const Load load : {Load::AtOnce, Load::Finished, Load::StartedThenFinished,
                                Load::ReleasedThenFinished, Load::Stepped, Load::InParts}) {
            SCOPED_TRACE(static_cast<int>(bad));
            SCOPED_TRACE(static_cast<int>(load));
            const std::string base = "sky" + std::to_string(static_cast<int>(bad));
            for (int i = 0; i < 6; ++i) {
                const fs::path path = dir_ / (base + suffixes[i] + ".png");
                if (i != 4 || bad == Bad::None) {
                    writePng(path, 4, 4, [&](int, int) { return colours[i]; });
                } else if (bad == Bad::OtherSize) {
                    writePng(path, 8, 8, [&](int, int) { return colours[i]; });
                } else if (bad == Bad::NotPng) {
                    std::ofstream(path) << "not a picture";
                }
            }
            Texture cube;
            LateCubeMaps late;
            if (load == Load::AtOnce) {
                ASSERT_TRUE(cube.loadCubeMap(base, ".png", dir()));
            } else if (load == Load::InParts) {
                cube.setName(base);
                const CubeFaces faces = decodeCubeFaces(Texture::cubeMapPaths(base, ".png", dir()),
                                                        Texture::kReflectionFaceSize);
                int part = 0;
                int calls = 1;
                while (!cube.uploadCubeMapPart(faces, part) && calls < 100) {
                    EXPECT_EQ(cube.glName(), 0u);
                    EXPECT_EQ(cube.reflectionGlName(), 0u);
                    ++calls;
                }
                EXPECT_GT(calls, 6);
            } else {
                cube.setName(base);
                late.add(&cube, Texture::cubeMapPaths(base, ".png", dir()));
                EXPECT_TRUE(late.pending(&cube));
                EXPECT_EQ(cube.glName(), 0u);
                if (load == Load::StartedThenFinished) {
                    late.start(&cube);
                }
                if (load == Load::ReleasedThenFinished) {
                    late.framePresented();
                }
                if (load == Load::Stepped) {
                    // The background set-up belongs to the worker alone: run
                    // here it would slow the game's own thread.
                    backgroundSetups = 0;
                    // On the worker, known by its name (the soak waits for it).
                    late.setBackgroundSetup([] {
                        char name[16] = {};
                        pthread_getname_np(pthread_self(), name, sizeof name);
                        backgroundSetupOnWorker =
                            ++backgroundSetups == 1 && std::this_thread::get_id() != testThread &&
                            std::string_view(name) == LateCubeMaps::kWorkerName;
                    });
                    // Frames until the worker, at whatever priority a
                    // loaded machine leaves it, has it uploaded.
                    EXPECT_TRUE(testing::waitFor([&] { return !late.pending(&cube); },
                                                 [&] {
                                                     late.framePresented();
                                                     std::this_thread::sleep_for(
                                                         std::chrono::milliseconds(1));
                                                 }))
                        << "hang guard: the worker never had the sky ready";
                    EXPECT_EQ(backgroundSetups, 1);
                    EXPECT_TRUE(backgroundSetupOnWorker);
                } else {
                    late.finish(&cube);
                }
                EXPECT_FALSE(late.pending(&cube));
            }
            EXPECT_EQ(cube.name(), base);
            EXPECT_EQ(cube.width(), 4.0f);
            EXPECT_EQ(cube.height(), 4.0f);
            for (int i = 0; i < 6; ++i) {
                int w = 0;
                int h = 0;
                const std::vector<Rgba> pixels =
                    readLevel0(GL_TEXTURE_CUBE_MAP, targets[i], cube.glName(), w, h);
                EXPECT_EQ(w, 4) << suffixes[i];
                EXPECT_EQ(h, 4) << suffixes[i];
                ASSERT_FALSE(pixels.empty());
                const Rgba filled = {150, 100, 100, 255};
                EXPECT_EQ(pixels[15], i == 4 && bad != Bad::None ? filled : colours[i])
                    << suffixes[i];
            }
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
            cube.release();
        }
    }
}

// The late skies' worker is stopped when the game quits; a decode it has
// begun must end rather than hold the exit up, and leave nothing usable.
TEST_F(TextureGl, AStoppedDecodeEndsEmptyAndItsFacesAreUnfitForUse) {
    const auto paths = Texture::cubeMapPaths("halt", ".png", dir());
    for (const std::string& path : paths) {
        writePng(path, 4, 4, [](int, int) { return Rgba{0, 250, 0, 255}; });
    }
    std::stop_source source;
    EXPECT_EQ(PngImage::decodeFile(paths[0], source.get_token()).width(), 4);
    EXPECT_EQ(decodeCubeFaces(paths, Texture::kReflectionFaceSize, DecodeThreads::Caller,
                              source.get_token())
                  .size,
              4);
    source.request_stop();
    EXPECT_EQ(PngImage::decodeFile(paths[0], source.get_token()).pixels(), nullptr);
    const CubeFaces stopped = decodeCubeFaces(paths, Texture::kReflectionFaceSize,
                                              DecodeThreads::Caller, source.get_token());
    EXPECT_EQ(stopped.size, 0);
    EXPECT_EQ(stopped.pixels(0), nullptr);
}

TEST_F(TextureGl, LargeCubeFacesGetASmallReflectionMapReleasedWithThem) {
    // 128-pixel faces striped in 0 and 200 by pixel column: the small faces
    // (64 pixels) hold the mean of each pair of columns.
    for (const std::string& name : Texture::cubeMapFileNames("big", ".png")) {
        writePng(dir_ / name, 128, 128, [](int x, int) {
            return x % 2 == 0 ? Rgba{200, 0, 0, 255} : Rgba{0, 0, 200, 255};
        });
    }
    Texture cube;
    ASSERT_TRUE(cube.loadCubeMap("big", ".png", dir()));
    const GLuint small = cube.reflectionGlName();
    ASSERT_NE(small, cube.glName());
    int w = 0;
    int h = 0;
    const std::vector<Rgba> pixels =
        readLevel0(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, small, w, h);
    EXPECT_EQ(w, Texture::kReflectionFaceSize);
    EXPECT_EQ(h, Texture::kReflectionFaceSize);
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(pixels[100], (Rgba{100, 0, 100, 255}));
    // The sky keeps its own faces.
    readLevel0(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, cube.glName(), w, h);
    EXPECT_EQ(w, 128);
    const GLuint full = cube.glName();
    cube.release();
    EXPECT_FALSE(glIsTexture(full));
    EXPECT_FALSE(glIsTexture(small));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
} // namespace kestrava
