// Pixel packing and PNG output through cairo's own writer (deterministic:
// it stamps no time or other varying chunk into the file).
#include "tools/assetgen/Image.h"

#include "tools/assetgen/Random.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace kestrava::assetgen {

// Packs colours into the premultiplied words an Image holds and passes finished pictures to cairo
// for PNG encoding. writePng copies the words into a cairo surface, then hands that surface to
// writeSurfacePng, which consumes it. Packing keeps each colour channel at or below alpha, as
// premultiplied data requires.
uint32_t packPixel(V3 colour, double alpha, double dither) {
    alpha = clamp01(alpha);
    auto channel = [&](double v) {
        double scaled = clamp01(v) * alpha * 255.0 + dither;
        auto c = static_cast<uint32_t>(std::floor(scaled));
        return c > 255u ? 255u : c;
    };
    auto a = static_cast<uint32_t>(std::floor(alpha * 255.0 + 0.5));
    // Dither can lift a channel past the rounded alpha: with alpha 51.4/255, colour 1 and dither
    // 0.9, 52.3 floors to 52 while a is 51, so the cap brings it back to 51.
    uint32_t r = std::min(channel(colour.x), a), g = std::min(channel(colour.y), a),
             b = std::min(channel(colour.z), a);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

double ditherAt(int x, int y, uint32_t salt) {
    return hashUnit(x, y, 7, salt);
}

std::string writePng(const Image& image, const std::string& path) {
    cairo_format_t format = image.hasAlpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
    cairo_surface_t* surface = cairo_image_surface_create(format, image.width, image.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return path + ": cannot create an image surface";
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    // Cairo's stride is in bytes and may exceed width * 4, so rows are copied one by one.
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride,
                    image.pixels.data() + static_cast<size_t>(y) * image.width,
                    static_cast<size_t>(image.width) * 4);
    }
    // Tells cairo that the pixels changed without its drawing calls; it must come before the
    // surface is used again.
    cairo_surface_mark_dirty(surface);
    return writeSurfacePng(surface, path);
}

// The surface is destroyed on failure too, so callers must not touch it afterwards.
std::string writeSurfacePng(cairo_surface_t* surface, const std::string& path) {
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        return path + ": " + cairo_status_to_string(status);
    }
    return {};
}

} // namespace kestrava::assetgen
