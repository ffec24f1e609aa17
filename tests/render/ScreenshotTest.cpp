// Screenshots against the real GL: the back buffer's own colours and
// orientation land in a PNG in the folder named (created as needed), named by the local time to
// the millisecond, and a second shot never replaces the first. A folder the
// player cannot enter and a full disk are a refusal, never an abort, and a
// full disk leaves no truncated picture.
#include "render/Screenshot.h"

#include "GlContext.h"

#include <GL/glew.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string_view>
#include <vector>

#include <sys/mount.h>
#include <unistd.h>

namespace kestrava {
namespace {

namespace fs = std::filesystem;

// "Pictures/Kestrava/kestrava-2024-05-17_14-03-22.481.png", perhaps with "-2"
// before the extension. '9' in the shape stands for any digit.
bool isShotName(std::string_view name) {
    const std::string_view prefix = "Pictures/Kestrava/kestrava-";
    const std::string_view shape = "9999-99-99_99-99-99.999";
    if (name.substr(0, prefix.size()) != prefix || name.size() < prefix.size() + shape.size() + 4 ||
        name.substr(name.size() - 4) != ".png") {
        return false;
    }
    const std::string_view stamp = name.substr(prefix.size(), shape.size());
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(stamp[i])) != 0;
        if (shape[i] == '9' ? !digit : stamp[i] != shape[i]) {
            return false;
        }
    }
    return true;
}

class Screenshot : public testing::GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        home_ = fs::current_path();
        dir_ = fs::temp_directory_path() / ("kestrava-screenshot-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(home_);
        fs::remove_all(dir_);
    }
    fs::path home_;
    fs::path dir_;
};

TEST_F(Screenshot, SavesTheBackBufferUprightUnderATimeStampedNameWithoutOverwriting) {
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    glDrawBuffer(GL_BACK);
    glViewport(0, 0, 64, 64);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(1.0f, 0.4f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The bottom rows blue: GL counts rows from the bottom, PNG from the top.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 64, 8);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    std::string first;
    std::string second;
    ASSERT_TRUE(saveScreenshot("Pictures/Kestrava", 64, 64, first)) << first;
    ASSERT_TRUE(saveScreenshot("Pictures/Kestrava", 64, 64, second)) << second;
    EXPECT_NE(first, second);
    EXPECT_TRUE(isShotName(first)) << first;
    EXPECT_TRUE(isShotName(second)) << second;

    cairo_surface_t* png = cairo_image_surface_create_from_png(first.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    const auto* data = cairo_image_surface_get_data(png);
    const int stride = cairo_image_surface_get_stride(png);
    const auto pixel = [&](int x, int y) {
        return *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4) & 0xffffff;
    };
    EXPECT_EQ(pixel(10, 10), 0xff6600u) << std::hex << pixel(10, 10);
    EXPECT_EQ(pixel(10, 60), 0x0000ffu) << std::hex << pixel(10, 60);
    cairo_surface_destroy(png);
}

// Paints a back buffer no PNG compresses much.
void paintNoise(int side) {
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    glDrawBuffer(GL_BACK);
    glViewport(0, 0, side, side);
    std::vector<std::uint32_t> noise(static_cast<std::size_t>(side) * side);
    std::uint32_t x = 12345;
    for (std::uint32_t& p : noise) {
        x = x * 1664525u + 1013904223u;
        p = x;
    }
    glWindowPos2i(0, 0);
    glDrawPixels(side, side, GL_RGBA, GL_UNSIGNED_BYTE, noise.data());
}

TEST_F(Screenshot, AFolderThePlayerCannotEnterIsARefusalNotAnAbort) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to make a folder the player cannot enter";
    }
    paintNoise(64);
    // Left by a `sudo` run: root's, closed to everyone else.
    fs::create_directories("Pictures/Kestrava");
    fs::permissions("Pictures/Kestrava", fs::perms(0700));
    fs::permissions(".", fs::perms(0755));
    std::string where;
    ASSERT_EQ(::setegid(65534), 0);
    ASSERT_EQ(::seteuid(65534), 0);
    bool saved = true;
    EXPECT_NO_THROW(saved = saveScreenshot("Pictures/Kestrava", 64, 64, where));
    ASSERT_EQ(::seteuid(0), 0);
    ASSERT_EQ(::setegid(0), 0);
    EXPECT_FALSE(saved);
    EXPECT_NE(where.find("Permission denied"), std::string::npos) << where;
}

TEST_F(Screenshot, AFullDiskLeavesNoTruncatedPicture) {
    fs::create_directories("Pictures");
    if (::mount("tmpfs", "Pictures", "tmpfs", 0, "size=16k") != 0) {
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    }
    paintNoise(256);
    std::string where;
    const bool saved = saveScreenshot("Pictures", 256, 256, where);
    const bool empty = fs::is_empty("Pictures");
    ::umount2("Pictures", MNT_DETACH);
    EXPECT_FALSE(saved);
    EXPECT_NE(where.find("No space left"), std::string::npos) << where;
    EXPECT_TRUE(empty) << "a truncated picture was left behind";
}

} // namespace
} // namespace kestrava
