// Flame texture from periodic noise, and the score panel drawn with cairo's
// vector API (toy text for its labels).
#include "tools/assetgen/Textures.h"

#include "tools/assetgen/Noise.h"

#include <cairo.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <numbers>

namespace kestrava::assetgen {
namespace {

V3 flameRamp(double heat) {
    const V3 stops[] = {{0.45, 0.04, 0.0},
                        {0.9, 0.22, 0.02},
                        {1.0, 0.55, 0.08},
                        {1.0, 0.85, 0.35},
                        {1.0, 0.98, 0.85}};
    double x = clamp01(heat) * 4.0;
    int i = std::min(3, static_cast<int>(x));
    return lerp(stops[i], stops[i + 1], x - i);
}

Image imageFromSurface(cairo_surface_t* surface, bool alpha) {
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    Image img(w, h, alpha);
    for (int y = 0; y < h; ++y) {
        std::memcpy(&img.at(0, y), data + static_cast<std::ptrdiff_t>(y) * stride,
                    static_cast<size_t>(w) * 4);
    }
    return img;
}

// The panel's palette: blue-grey steel with amber markings.
void setSteel(cairo_t* cr, double v, double a) {
    cairo_set_source_rgba(cr, 0.8 * v, 0.9 * v, v, a);
}
void setAmber(cairo_t* cr, double a) {
    cairo_set_source_rgba(cr, 1.0, 0.66, 0.18, a);
}

// Panel outline: flush with the bottom and left edges of the window, the top
// right corner cut at a slant.
void panelPath(cairo_t* cr) {
    cairo_move_to(cr, 0.0, 120.0);
    cairo_line_to(cr, 0.0, 16.0);
    cairo_line_to(cr, 318.0, 16.0);
    cairo_line_to(cr, 388.0, 62.0);
    cairo_line_to(cr, 388.0, 120.0);
    cairo_close_path(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -std::numbers::pi / 2, 0.0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0.0, std::numbers::pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, std::numbers::pi / 2, std::numbers::pi);
    cairo_arc(cr, x + r, y + r, r, std::numbers::pi, 3 * std::numbers::pi / 2);
    cairo_close_path(cr);
}

// A dark well with an amber rim, for a number the game prints into it.
void drawWell(cairo_t* cr, double x, double y, double w, double h, double rimAlpha) {
    roundedRect(cr, x, y, w, h, h / 5.5);
    setSteel(cr, 0.04, 0.95);
    cairo_fill_preserve(cr);
    setAmber(cr, rimAlpha);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

} // namespace

Image makeFireTexture() {
    constexpr int kSize = 256;
    Image img(kSize, kSize, true);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            double s = static_cast<double>(x) / kSize, t = static_cast<double>(y) / kSize;
            // Periods divide the lattice exactly, so the sheet tiles in s and t.
            double warp = periodicFbm2(s * 4.0, t * 2.0, 4, 2, 3, 0.5, 51u);
            double n = periodicFbm2(s * 8.0 + warp * 1.5, t * 2.0, 8, 2, 5, 0.55, 52u);
            double heat = clamp01(0.42 + 1.2 * n);
            double alpha = smoothstep(0.1, 0.5, heat);
            img.at(x, y) = packPixel(flameRamp(heat), alpha, ditherAt(x, y, 53u));
        }
    }
    return img;
}

Image makeHudTexture() {
    constexpr int kWidth = 400, kHeight = 120;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);

    // Soft outer edge: wide, faint strokes under the panel fade it into the scene.
    for (int i = 6; i >= 1; --i) {
        panelPath(cr);
        setSteel(cr, 0.8, 0.05);
        cairo_set_line_width(cr, 2.0 * i);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    panelPath(cr);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0.0, 16.0, 0.0, 120.0);
    cairo_pattern_add_color_stop_rgba(fill, 0.0, 0.13, 0.18, 0.27, 0.86);
    cairo_pattern_add_color_stop_rgba(fill, 1.0, 0.04, 0.06, 0.11, 0.9);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    setSteel(cr, 0.85, 0.95);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);

    // Amber accent under the top edge, with tick marks.
    setAmber(cr, 0.9);
    cairo_rectangle(cr, 12.0, 24.0, 290.0, 2.0);
    cairo_fill(cr);
    for (int k = 0; k < 12; ++k) {
        cairo_rectangle(cr, 12.0 + 24.0 * k, 28.0, 2.0, k % 3 == 0 ? 7.0 : 4.0);
        cairo_fill(cr);
    }

    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 15.0);
    setAmber(cr, 1.0);
    cairo_move_to(cr, 14.0, 56.0);
    cairo_show_text(cr, "KESTRAVA");
    cairo_set_font_size(cr, 26.0);
    setSteel(cr, 0.95, 1.0);
    cairo_move_to(cr, 24.0, 103.0);
    cairo_show_text(cr, "SCORE");
    cairo_set_font_size(cr, 13.0);
    setSteel(cr, 0.85, 1.0);
    cairo_move_to(cr, 150.0, 56.0);
    cairo_show_text(cr, "BEST");

    // The best score's well, on the title's row: its vertical centre is 57.5%
    // of the height from the bottom (image row 51), its text starts at 51.5%
    // of the width (x 206). Its rim is fainter than the score's.
    drawWell(cr, 196.0, 38.0, 100.0, 26.0, 0.6);
    // The score well: its vertical centre is 22% of the height from the
    // bottom (image row 93.6), its text starts at 70% of the width (x 280).
    drawWell(cr, 266.0, 77.0, 112.0, 33.0, 0.85);

    // Base strip running to the right edge of the image.
    setSteel(cr, 0.7, 1.0);
    cairo_rectangle(cr, 0.0, 116.0, kWidth, 4.0);
    cairo_fill(cr);

    cairo_destroy(cr);
    Image img = imageFromSurface(surface, true);
    cairo_surface_destroy(surface);
    return img;
}

} // namespace kestrava::assetgen
