// Sharp skies on frames of the real game: each sky is shot twice, on the
// build's faces and on the same faces brought down to 512 pixels (block
// means), and the sky's edge contrast (the mean difference between
// neighbouring pixels) must be clearly higher with the real faces. Faces of
// 512 pixels or blurred ones look the same brought down, and fail. Only pixels the sky alone
// covers are read: above the ship and the enemy in the middle of the view,
// and below it down to the HUD.
#include "ShotFrames.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

using namespace kestrava::testing;

constexpr const char* kScript = R"(0 seed 5
0 set enemy_spawn_rate 0
0 set paused 1
2 shot stormy.png
3 set skybox 1
5 shot hills.png
6 set skybox 2
8 shot mars.png
)";

const Box kAbove{0, 0, kWidth, 290};
const Box kBelow{0, 490, kWidth, 620};

// The side soft faces have: one texel to two or three pixels of the frame.
constexpr int kSoftSide = 512;

// A PNG face written again at kSoftSide pixels, each pixel the mean of a
// block; a face no larger is written as it is.
bool writeSoft(const fs::path& from, const fs::path& to) {
    cairo_surface_t* in = cairo_image_surface_create_from_png(from.c_str());
    const int block = std::max(1, cairo_image_surface_get_width(in) / kSoftSide);
    const int side = cairo_image_surface_get_width(in) / block;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, side, side);
    bool ok = cairo_surface_status(in) == CAIRO_STATUS_SUCCESS && side > 0;
    if (ok) {
        cairo_surface_flush(out);
        const int inStride = cairo_image_surface_get_stride(in);
        const int outStride = cairo_image_surface_get_stride(out);
        const unsigned char* src = cairo_image_surface_get_data(in);
        unsigned char* dst = cairo_image_surface_get_data(out);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                for (int c = 0; c < 4; ++c) {
                    int sum = block * block / 2;
                    for (int dy = 0; dy < block; ++dy) {
                        for (int dx = 0; dx < block; ++dx) {
                            sum += src[(block * y + dy) * inStride + (block * x + dx) * 4 + c];
                        }
                    }
                    dst[y * outStride + x * 4 + c] =
                        static_cast<unsigned char>(sum / (block * block));
                }
            }
        }
        cairo_surface_mark_dirty(out);
        ok = cairo_surface_write_to_png(out, to.c_str()) == CAIRO_STATUS_SUCCESS;
    }
    cairo_surface_destroy(out);
    cairo_surface_destroy(in);
    return ok;
}

// The build's data with every sky face made soft; the rest linked in.
bool makeSoftData(const fs::path& data) {
    fs::create_directories(data);
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(KESTRAVA_BUILD_DIR) / "data")) {
        const std::string name = entry.path().filename().string();
        const bool face = entry.path().extension() == ".png" &&
                          (name.starts_with("stormy_") || name.starts_with("hills_") ||
                           name.starts_with("mars_"));
        if (!face) {
            fs::create_symlink(entry.path(), data / name);
        } else if (!writeSoft(entry.path(), data / name)) {
            return false;
        }
    }
    return true;
}

double edgeContrast(const Frame& f) {
    double sum = 0.0;
    long count = 0;
    for (const Box& box : {kAbove, kBelow}) {
        for (int y = box.top; y + 1 < box.bottom; ++y) {
            for (int x = box.left; x + 1 < box.right; ++x) {
                const Pixel p = f.at(x, y);
                const Pixel right = f.at(x + 1, y);
                const Pixel down = f.at(x, y + 1);
                sum += std::abs(p.r - right.r) + std::abs(p.g - right.g) + std::abs(p.b - right.b) +
                       std::abs(p.r - down.r) + std::abs(p.g - down.g) + std::abs(p.b - down.b);
                count += 6;
            }
        }
    }
    return sum / static_cast<double>(count);
}

TEST(Skies, EachSkyIsClearlySharperThanWithFacesOf512Pixels) {
    const fs::path dir =
        fs::temp_directory_path() / ("kestrava-skies-" + std::to_string(::getpid()));
    ASSERT_EQ(runShot(dir / "full", kScript, true), 0) << "see " << (dir / "full" / "log.txt");
    ASSERT_TRUE(makeSoftData(dir / "soft" / "data"));
    ASSERT_EQ(runShotOn(dir / "soft", kScript, dir / "soft" / "data"), 0)
        << "see " << (dir / "soft" / "log.txt");
    // Faces of 1024 pixels, five samples to an edge texel, give 1.19
    // (stormy), 1.28 (hills) and 1.47 (mars) times the contrast of the same
    // faces at 512; faces of 512 pixels, or blurred ones, give about 1.
    for (const char* sky : {"stormy", "hills", "mars"}) {
        SCOPED_TRACE(sky);
        const Frame full(dir / "full" / (std::string(sky) + ".png"));
        const Frame soft(dir / "soft" / (std::string(sky) + ".png"));
        ASSERT_TRUE(full.loaded());
        ASSERT_TRUE(soft.loaded());
        const double sharp = edgeContrast(full);
        const double blurred = edgeContrast(soft);
        EXPECT_GT(sharp, 1.1 * blurred) << sharp << " against " << blurred << " at 512";
    }
    fs::remove_all(dir);
}

} // namespace
