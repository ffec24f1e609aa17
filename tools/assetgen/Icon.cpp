// Icon drawing: the disc and its rim through cairo, the ship through the
// contact sheet's rasteriser at four times the size and averaged down, which
// gives the edges the antialiasing the rasteriser itself lacks.
#include "tools/assetgen/Icon.h"

#include "tools/assetgen/MeshCatalog.h"
#include "tools/assetgen/MeshRaster.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace kestrava::assetgen {

namespace {

constexpr int kSupersample = 4;

// Averages k by k blocks of opaque-or-empty words into premultiplied ARGB.
std::vector<uint32_t> downsample(const std::vector<uint32_t>& big, int size, int k) {
    std::vector<uint32_t> small(static_cast<size_t>(size) * size, 0u);
    const int bigSize = size * k;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int j = 0; j < k; ++j) {
                for (int i = 0; i < k; ++i) {
                    const uint32_t w = big[static_cast<size_t>(y * k + j) * bigSize + x * k + i];
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += (w >> (8 * c)) & 0xFFu;
                    }
                }
            }
            uint32_t out = 0;
            for (int c = 0; c < 4; ++c) {
                out |= ((sum[c] + static_cast<uint32_t>(k * k / 2)) / static_cast<uint32_t>(k * k))
                       << (8 * c);
            }
            small[static_cast<size_t>(y) * size + x] = out;
        }
    }
    return small;
}

void drawBackdrop(cairo_t* cr, int size) {
    const double s = size;
    const double r = s * 0.47;
    cairo_pattern_t* sky =
        cairo_pattern_create_radial(s * 0.42, s * 0.35, s * 0.05, s * 0.5, s * 0.5, r);
    cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.16, 0.22, 0.42);
    cairo_pattern_add_color_stop_rgb(sky, 1.0, 0.02, 0.03, 0.09);
    cairo_arc(cr, s * 0.5, s * 0.5, r, 0.0, 6.283185307179586);
    cairo_set_source(cr, sky);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sky);
    // A warm rim, the colour of the engines' fire, so the disc holds its own
    // on a dark panel as well as a light one.
    cairo_set_source_rgb(cr, 0.95, 0.55, 0.2);
    cairo_set_line_width(cr, s > 64 ? s * 0.025 : 1.5);
    cairo_stroke(cr);
    // A few fixed stars: the same icon on every build.
    const double stars[][3] = {{0.24, 0.30, 0.010}, {0.72, 0.22, 0.008}, {0.80, 0.62, 0.011},
                               {0.30, 0.76, 0.007}, {0.58, 0.84, 0.009}, {0.18, 0.55, 0.006}};
    cairo_set_source_rgb(cr, 0.9, 0.92, 1.0);
    for (const auto& star : stars) {
        cairo_arc(cr, s * star[0], s * star[1], std::max(0.6, s * star[2]), 0.0, 6.283185307179586);
        cairo_fill(cr);
    }
}

} // namespace

Image drawIcon(const MeshModel& ship, int size) {
    const int big = size * kSupersample;
    std::vector<uint32_t> pixels(static_cast<size_t>(big) * big, 0u);
    // From above, behind and to the left: the nose points away, up the icon.
    const MeshView view{{0.45, -0.75, -0.8}, {0, 1, 0}};
    const int margin = big / 16;
    std::vector<uint32_t> shipPixels(static_cast<size_t>(big) * big, 0u);
    rasteriseMesh(ship, view, shipPixels.data(), big, margin, margin, big - 2 * margin);
    const std::vector<uint32_t> shipSmall = downsample(shipPixels, size, kSupersample);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    drawBackdrop(cr, size);
    cairo_surface_t* shipSurface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(shipSmall.data())),
        CAIRO_FORMAT_ARGB32, size, size, size * 4);
    cairo_set_source_surface(cr, shipSurface, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(shipSurface);
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    Image icon(size, size, true);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < size; ++y) {
        std::memcpy(&icon.at(0, y), data + static_cast<std::ptrdiff_t>(y) * stride,
                    static_cast<size_t>(size) * 4);
    }
    cairo_surface_destroy(surface);
    return icon;
}

std::string writeIcons(const std::string& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        return dir + ": " + error.message();
    }
    const MeshModel ship = buildSpaceship();
    for (const int size : kIconSizes) {
        const std::string problem =
            writePng(drawIcon(ship, size), dir + "/kestrava-" + std::to_string(size) + ".png");
        if (!problem.empty()) {
            return problem;
        }
    }
    return {};
}

} // namespace kestrava::assetgen
