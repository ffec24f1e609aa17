// A picture in cairo's in-memory layout: one 32-bit word per pixel, alpha in
// the top byte, then red, green, blue, colour premultiplied by alpha, rows
// from the top. Conversion from linear colour with dither lives here too.
#pragma once

#include <cairo.h>

#include "tools/assetgen/V3.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kestrava::assetgen {

struct Image {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    std::vector<uint32_t> pixels; // premultiplied ARGB words, row-major from the top

    Image() = default;
    Image(int w, int h, bool alpha)
        : width(w), height(h), hasAlpha(alpha), pixels(static_cast<size_t>(w) * h, 0u) {}
    uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Packs a colour (components 0..1, not premultiplied) and alpha into a word.
// `dither` in [0, 1) is added before truncating to 8 bits, which hides
// banding in slow gradients.
uint32_t packPixel(V3 colour, double alpha, double dither);

// Deterministic per-pixel dither value in [0, 1).
double ditherAt(int x, int y, uint32_t salt);

// Writes the image as PNG through cairo; returns an empty string on success,
// else a message naming the path and cairo's reason.
std::string writePng(const Image& image, const std::string& path);

// Writes a finished cairo surface as PNG and destroys it; returns an error
// message, or an empty string on success.
std::string writeSurfacePng(cairo_surface_t* surface, const std::string& path);

} // namespace kestrava::assetgen
