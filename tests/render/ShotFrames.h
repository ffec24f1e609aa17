// Frames saved by kestrava-shot, read back for pixel tests: the harness run
// in a folder of its own, a PNG as pixels, and the comparisons the tests
// share. Needs KESTRAVA_BUILD_DIR and KESTRAVA_SHOT from the build.
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace kestrava::testing {

namespace fs = std::filesystem;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Box {
    int left, top, right, bottom; // image pixels, y downward, right and bottom excluded
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

struct Pixel {
    int r, g, b;
};

class Frame {
  public:
    explicit Frame(const fs::path& file) {
        cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
        if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
            width_ = cairo_image_surface_get_width(s);
            height_ = cairo_image_surface_get_height(s);
            const int stride = cairo_image_surface_get_stride(s);
            const unsigned char* data = cairo_image_surface_get_data(s);
            for (int y = 0; y < height_; ++y) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
                pixels_.insert(pixels_.end(), row, row + width_);
            }
        }
        cairo_surface_destroy(s);
    }
    bool loaded() const { return width_ == kWidth && height_ == kHeight; }
    Pixel at(int x, int y) const {
        const std::uint32_t p = pixels_[static_cast<std::size_t>(y * width_ + x)];
        return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255),
                static_cast<int>(p & 255)};
    }
    bool same(const Frame& other, int x, int y) const {
        return pixels_[static_cast<std::size_t>(y * width_ + x)] ==
               other.pixels_[static_cast<std::size_t>(y * width_ + x)];
    }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

// Pixels that differ between two frames, and whether they all lie in `box`.
struct Difference {
    int inside = 0;
    int outside = 0;
};

inline Difference compare(const Frame& a, const Frame& b, const Box& box) {
    Difference d;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (!a.same(b, x, y)) {
                (box.contains(x, y) ? d.inside : d.outside) += 1;
            }
        }
    }
    return d;
}

inline double meanAbsDifference(const Frame& a, const Frame& b, const Box& box) {
    double sum = 0.0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const Pixel p = a.at(x, y);
            const Pixel q = b.at(x, y);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    }
    return sum / (3.0 * (box.right - box.left) * (box.bottom - box.top));
}

// Runs the harness with `script` in `dir` (made afresh, apart from `data`
// when that lies inside it) on the data folder `data`.
inline int runShotOn(const fs::path& dir, const std::string& script, const fs::path& data) {
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << script;
    const std::string command = "cd '" + dir.string() + "' && KESTRAVA_DATA_DIR='" + data.string() +
                                "' '" + KESTRAVA_SHOT + "' script.txt" + " > log.txt 2>&1";
    return std::system(command.c_str());
}

// Runs the harness with `script` in `dir`, on the build's data or on a data
// folder holding nothing to draw (only the sound).
inline int runShot(const fs::path& dir, const std::string& script, bool withData) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path data = fs::path(KESTRAVA_BUILD_DIR) / "data";
    if (withData) {
        fs::create_directory_symlink(data, dir / "data");
    } else {
        fs::create_directories(dir / "data");
        fs::copy_file(data / "ELSHOT.ogg", dir / "data" / "ELSHOT.ogg");
    }
    return runShotOn(dir, script, dir / "data");
}

// A harness folder is kept for its log and frames when a test using it
// failed, and removed otherwise: a run of the suite leaves megabytes.
inline void removeUnlessFailed(const fs::path& dir, bool failed) {
    if (!failed) {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
}

// A suite's frames: `Script::text` run once by the harness, in a folder
// named after `Script::folder`, for all of the suite's tests to read.
template <typename Script> class ShotSession : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = fs::temp_directory_path() /
               (std::string(Script::folder) + "-" + std::to_string(::getpid()));
        status_ = runShot(dir_, Script::text, true);
    }
    static void TearDownTestSuite() { removeUnlessFailed(dir_, failed_); }
    void SetUp() override { ASSERT_EQ(status_, 0) << "see " << (dir_ / "log.txt"); }
    void TearDown() override { failed_ = failed_ || HasFailure(); }
    static Frame frame(const std::string& name) {
        Frame f(dir_ / name);
        EXPECT_TRUE(f.loaded()) << name;
        return f;
    }

    static inline fs::path dir_;
    static inline int status_ = -1;
    static inline bool failed_ = false;
};

} // namespace kestrava::testing
