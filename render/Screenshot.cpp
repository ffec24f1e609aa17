// Reads the back buffer of the current GL context and encodes it as a PNG
// through cairo into memory; the file layer writes it to a temporary file and
// renames it, so a full disk never leaves a truncated picture behind. No
// filesystem call here throws: a folder the player cannot enter is a message,
// not the end of the game. Saying where the shot went is the caller's
// business; this file writes no messages.
#include "render/Screenshot.h"

#include "files/AtomicWrite.h"
#include "files/Folders.h"
#include "files/TimeStamp.h"

#include <GL/glew.h>
#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace kestrava {

namespace {

// "2024-05-17_14-03-22.481": sorts by time and has no characters a shell or
// another file system would trip over.
std::string localStampToTheMillisecond() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    char fraction[24];
    std::snprintf(fraction, sizeof fraction, ".%03lld", static_cast<long long>(millis));
    return localTimeStamp(seconds) + fraction;
}

cairo_status_t appendPng(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The back buffer as PNG bytes; empty when cairo cannot make the picture.
std::string encodeFramePng(int width, int height) {
    std::string png;
    if (width <= 0 || height <= 0) {
        return png;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return png;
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
    if (cairo_surface_write_to_png_stream(surface, appendPng, &png) != CAIRO_STATUS_SUCCESS) {
        png.clear();
    }
    cairo_surface_destroy(surface);
    return png;
}

} // namespace

bool saveFramePng(int width, int height, const std::string& file) {
    const std::string png = encodeFramePng(width, height);
    std::string error;
    return !png.empty() && writeFileAtomically(file, png, error);
}

bool saveScreenshot(const std::string& folder, int width, int height, std::string& path) {
    const std::string png = encodeFramePng(width, height);
    if (png.empty()) {
        path = "the picture could not be made";
        return false;
    }
    std::string error;
    if (!makeFolders(folder, 0755, error)) {
        path = error;
        return false;
    }
    const std::string stamp = folder + "/kestrava-" + localStampToTheMillisecond();
    // Two shots within one millisecond get a counter rather than one file.
    for (int n = 1; n < 1000; ++n) {
        path = n == 1 ? stamp + ".png" : stamp + "-" + std::to_string(n) + ".png";
        switch (writeNewFileAtomically(path, png, error)) {
        case NewFile::Written:
            return true;
        case NewFile::Exists:
            continue;
        case NewFile::Failed:
            path = "cannot write " + path + ": " + error;
            return false;
        }
    }
    path = "cannot write in " + folder + ": every name is taken";
    return false;
}

} // namespace kestrava
