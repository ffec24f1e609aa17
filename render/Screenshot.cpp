// Reads the back buffer of the current GL context and writes it as a PNG
// through cairo. Saying where the shot went is the caller's business; this
// file writes no messages.
#include "render/Screenshot.h"

#include <GL/glew.h>
#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace kestrava {

namespace {

// "2024-05-17_14-03-22.481": sorts by time and has no characters a shell or
// another file system would trip over.
std::string localTimeStamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
    std::snprintf(text + length, sizeof text - length, ".%03lld", static_cast<long long>(millis));
    return text;
}

} // namespace

bool saveFramePng(int width, int height, const std::string& file) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, stride / 4);
    // GL's rows run bottom-up, the image's top-down. BGRA bytes are cairo's
    // RGB24 pixels on a little-endian machine.
    for (int row = 0; row < height; ++row) {
        glReadPixels(0, height - 1 - row, width, 1, GL_BGRA, GL_UNSIGNED_BYTE,
                     data + static_cast<std::ptrdiff_t>(row) * stride);
    }
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    cairo_surface_mark_dirty(surface);
    const bool written = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

bool saveScreenshot(const std::string& folderName, int width, int height, std::string& path) {
    namespace fs = std::filesystem;
    const fs::path folder = folderName;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        path = "cannot create " + folder.string() + ": " + error.message();
        return false;
    }
    const std::string stamp = "kestrava-" + localTimeStamp();
    fs::path file = folder / (stamp + ".png");
    // Two shots within one millisecond get a counter rather than one file.
    for (int n = 2; fs::exists(file); ++n) {
        file = folder / (stamp + "-" + std::to_string(n) + ".png");
    }
    path = file.string();
    if (!saveFramePng(width, height, path)) {
        path = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace kestrava
