// The late skies when the system says no: a stopped decode opens no further
// face file, no thread can be made (the faces are decoded on the asking
// thread), and big allocations fail (faces are filled, nothing throws into
// a thread). Its own binary: it replaces the global operator new so a test
// can make large allocations fail, which no other test should meet.
#include "assets/CubeFaces.h"
#include "assets/HeapPages.h"
#include "assets/LateCubeMaps.h"
#include "assets/Texture.h"

#include "DataCopy.h"
#include "GlContext.h"
#include "WaitFor.h"

#include <GL/glew.h>
#include <cairo.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <new>
#include <string>
#include <thread>
#include <vector>

// The replacements below pair malloc with free themselves; inlined into
// this file's news and deletes, GCC would take them for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
// Allocations of this many bytes or more fail while a test sets it (the
// default never does), and are counted.
std::atomic<std::size_t> failFrom{static_cast<std::size_t>(-1)};
std::atomic<int> refused{0};
} // namespace

void* operator new(std::size_t bytes) {
    if (bytes >= failFrom.load()) {
        ++refused;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(bytes == 0 ? 1 : bytes)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void* operator new[](std::size_t bytes) {
    return operator new(bytes);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// The nothrow forms too: left to the runtime (ASan's among them), they would
// hand out blocks the deletes above must not free.
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
    try {
        return operator new(bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t bytes, const std::nothrow_t& tag) noexcept {
    return operator new(bytes, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace kestrava {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kGreen = 0xFF00FA00; // cairo's ARGB word

// A face of `side` pixels in one colour.
void writeFace(const fs::path& path, int side, std::uint32_t argb = kGreen) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < side; ++x) {
            row[x] = argb;
        }
    }
    cairo_surface_mark_dirty(s);
    ASSERT_EQ(cairo_surface_write_to_png(s, path.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(s);
}

class LateSkyFailure : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = testing::scratchDirectory("late-sky-failure");
        // Readable by the unprivileged user a test may become.
        fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        paths_ = Texture::cubeMapPaths("sky", ".png", dir_.string() + "/");
    }
    void TearDown() override {
        failFrom = static_cast<std::size_t>(-1);
        fs::remove_all(dir_);
    }
    void writeFaces(int side) {
        for (const std::string& path : paths_) {
            writeFace(path, side);
        }
    }

    fs::path dir_;
    std::array<std::string, 6> paths_;
};

// Each face a FIFO with no writer: opening one blocks until someone opens
// it to write, which succeeds without blocking only while a reader waits.
// So every open this test's writer manages is a face the decode opened.
TEST_F(LateSkyFailure, AStoppedDecodeOpensNoFurtherFaceFile) {
    for (const std::string& path : paths_) {
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    }
    std::stop_source source;
    source.request_stop();
    auto decoded = std::async(std::launch::async, [&] {
        return decodeCubeFaces(paths_, Texture::kReflectionFaceSize, DecodeThreads::Caller,
                               source.get_token())
            .size;
    });
    int opened = 0;
    while (decoded.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
        for (const std::string& path : paths_) {
            const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ++opened;
                ::close(fd);
            }
        }
    }
    EXPECT_EQ(decoded.get(), 0);
    EXPECT_EQ(opened, 0);
}

// Run in a child that may make no thread at all (a process limit of none,
// for an unprivileged user: root is not bound by it); its exit code says
// what went wrong, 0 nothing.
int decodeWithoutThreads(const std::array<std::string, 6>& paths) {
    if (geteuid() == 0 &&
        (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0)) {
        return 3;
    }
    const rlimit none{0, 0};
    if (setrlimit(RLIMIT_NPROC, &none) != 0) {
        return 4;
    }
    const CubeFaces faces = decodeCubeFaces(paths, Texture::kReflectionFaceSize);
    if (faces.size != 4 || faces.usesFill(5)) {
        return 5;
    }
    Texture cube;
    LateCubeMaps late;
    late.add(&cube, paths);
    late.start(&cube);
    late.clear();
    return 0;
}

TEST_F(LateSkyFailure, WithoutThreadsTheFacesAreDecodedOnTheAskingThread) {
    writeFaces(4);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(decodeWithoutThreads(paths_)), ::testing::ExitedWithCode(0), "");
}

class LateSkyFailureGl : public LateSkyFailure {
  protected:
    void SetUp() override {
        std::string why;
        ASSERT_TRUE(testing::ensureGlContext(why)) << why;
        LateSkyFailure::SetUp();
        refused = 0;
    }
    // As the game does: the worker decodes the sky shown first, and frames
    // presented upload it a part at a time.
    void loadOnTheWorker(LateCubeMaps& late, Texture& cube) {
        late.start(&cube);
        const bool uploaded = testing::waitFor([&] { return !late.pending(&cube); },
                                               [&] {
                                                   late.framePresented();
                                                   std::this_thread::sleep_for(
                                                       std::chrono::milliseconds(1));
                                               });
        failFrom = static_cast<std::size_t>(-1);
        EXPECT_TRUE(uploaded) << "hang guard: the worker never had the sky ready";
    }
    // Green of one texel of face `target`.
    static int greenOf(const Texture& cube, GLenum target, int side) {
        glBindTexture(GL_TEXTURE_CUBE_MAP, cube.glName());
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * side * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(target, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels[1];
    }
};

// One face's file is too big for the memory there is, and so is the block
// the worker faults in for the map's storage: the map still loads, that face
// in the others' colour, and nothing ends the process.
TEST_F(LateSkyFailureGl, AFaceWithoutMemoryIsFilledAndTheWorkerGoesOn) {
    writeFaces(4);
    constexpr std::size_t kFailFrom = std::size_t{1} << 20;
    // Bytes after the end of the picture are read with the file and ignored
    // by the decoder.
    std::ofstream(paths_[4], std::ios::binary | std::ios::app) << std::string(2 * kFailFrom, 'x');
    Texture cube;
    cube.setName("sky");
    LateCubeMaps late;
    late.add(&cube, paths_);
    failFrom = kFailFrom;
    loadOnTheWorker(late, cube);
    EXPECT_GT(refused.load(), 0);
    ASSERT_NE(cube.glName(), 0u);
    EXPECT_EQ(greenOf(cube, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, 4), 250);
    late.clear();
    cube.release();
}

// A sky whose storage the allocator maps on its own gains nothing from
// faulting pages in: the worker does not try (an 8k sky would take 1.5 GB).
TEST_F(LateSkyFailureGl, ASkyAboveTheMappingThresholdIsNotFaultedIn) {
    constexpr int kSide = 1200;
    static_assert(heap::cubeMapHeapBytes(kSide) > heap::kMostFaultedIn);
    writeFaces(kSide);
    Texture cube;
    cube.setName("sky");
    LateCubeMaps late;
    late.add(&cube, paths_);
    failFrom = heap::kMostFaultedIn + 1;
    loadOnTheWorker(late, cube);
    EXPECT_EQ(refused.load(), 0);
    EXPECT_EQ(greenOf(cube, GL_TEXTURE_CUBE_MAP_POSITIVE_X, kSide), 250);
    late.clear();
    cube.release();
}

} // namespace
} // namespace kestrava
