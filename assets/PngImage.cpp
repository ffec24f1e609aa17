// PNG decoding through cairo. Only the two 4-bytes-per-pixel formats cairo's
// reader produces are accepted, so a caller can hand the pixels to GL as
// tightly packed rows; anything else is treated like an unreadable file.
#include "assets/PngImage.h"

#include "files/FileBytes.h"

#include <cairo.h>

#include <cstring>
#include <utility>

namespace kestrava {

namespace {

// Decodes PNG bytes from memory or a file into an image that owns its cairo surface. Cairo pulls
// the bytes through a callback, which also polls the stop token, and the finished surface goes to
// the private constructor, which publishes pixels and size only once every check has passed.
struct ByteReader {
    std::span<const unsigned char> bytes;
    std::stop_token stop;
    std::size_t offset = 0;
};

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<ByteReader*>(closure);
    // The offset never passes the end, so the subtraction cannot wrap. With 100 bytes and offset
    // 96, a request for 8 exceeds the 4 left and fails without copying.
    if (reader->stop.stop_requested() || length > reader->bytes.size() - reader->offset) {
        return CAIRO_STATUS_READ_ERROR;
    }
    std::memcpy(data, reader->bytes.data() + reader->offset, length);
    reader->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

// Takes ownership even of a failed surface: an early return leaves the image empty, and the
// destructor still frees it.
PngImage::PngImage(cairo_surface_t* surface) : surface_(surface) {
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        return;
    }
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const bool fourBytes = format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24;
    // A width of 5 needs a stride of exactly 20, or rows would have gaps.
    if (!fourBytes || width <= 0 || height <= 0 ||
        cairo_image_surface_get_stride(surface) != width * 4) {
        return;
    }
    cairo_surface_flush(surface);
    pixels_ = cairo_image_surface_get_data(surface);
    if (pixels_ != nullptr) {
        width_ = width;
        height_ = height;
    }
}

PngImage::~PngImage() {
    if (surface_ != nullptr) {
        cairo_surface_destroy(surface_);
    }
}

PngImage::PngImage(PngImage&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)),
      pixels_(std::exchange(other.pixels_, nullptr)), width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)) {}

PngImage& PngImage::operator=(PngImage&& other) noexcept {
    if (this != &other) {
        // Takes over the current surface and destroys it when this block ends.
        PngImage old(std::move(*this));
        surface_ = std::exchange(other.surface_, nullptr);
        pixels_ = std::exchange(other.pixels_, nullptr);
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
    }
    return *this;
}

PngImage PngImage::decodeFile(const std::string& path, std::stop_token stop) {
    std::string bytes;
    if (!readFileBytes(path, bytes)) {
        return {};
    }
    return decode({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()},
                  std::move(stop));
}

PngImage PngImage::decode(std::span<const unsigned char> bytes, std::stop_token stop) {
    ByteReader reader{bytes, std::move(stop)};
    // Cairo reads the whole stream before returning, so a reader on the stack is enough.
    return PngImage(cairo_image_surface_create_from_png_stream(readBytes, &reader));
}

} // namespace kestrava
