// Contact sheet layout. The cube crosses are sampled through the same face
// lookup GL performs, looking out from the centre with -z ahead and +y up,
// so what the sheet shows is what the player sees, seams and all.
#include "tools/assetgen/ContactSheet.h"

#include "tools/assetgen/Image.h"
#include "tools/assetgen/MeshRaster.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace kestrava::assetgen {
namespace {

// Lays out one fixed-size cairo surface in two stages and hands it to writeSurfacePng. First the
// cube crosses and mesh tiles are written straight into the surface's memory as 32-bit words;
// after the surface is marked dirty, cairo draws labels, textures and a sample score over it.
// Positions are plain pixel numbers, repeated in the pixel stage and the label stage, so moving a
// block means changing both.
constexpr int kSheetWidth = 1560;
constexpr int kSheetHeight = 1130;
constexpr int kCrossCell = 100;
constexpr int kViewSize = 160;

// Direction seen at (a, b) in [0, 1]^2 of a cross cell (a rightward, b
// downward): cells 0 left (-x), 1 front (-z), 2 right (+x), 3 back (+z),
// 4 top (+y, above the front), 5 bottom (-y, below the front).
V3 crossDirection(int cell, double a, double b) {
    // Neighbouring cells must agree along their shared edge or the cross would show false seams.
    // The right edge of cell 0 (x = 1) and the left edge of cell 1 (x = -1) both give (-1, y, -1),
    // and the bottom of cell 4 meets the top of cell 1 at (x, 1, -1).
    double x = 2.0 * a - 1.0, y = 1.0 - 2.0 * b;
    switch (cell) {
    case 0:
        return {-1.0, y, -x};
    case 1:
        return {x, y, -1.0};
    case 2:
        return {1.0, y, x};
    case 3:
        return {-x, y, 1.0};
    case 4:
        return {x, 1.0, y};
    default:
        return {x, -1.0, -y};
    }
}

void drawCross(const CubeImages& faces, uint32_t* px, int stride, int x0, int y0) {
    const int cellPos[6][2] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {1, 0}, {1, 2}};
    for (int cell = 0; cell < 6; ++cell) {
        for (int y = 0; y < kCrossCell; ++y) {
            for (int x = 0; x < kCrossCell; ++x) {
                V3 d = crossDirection(cell, (x + 0.5) / kCrossCell, (y + 0.5) / kCrossCell);
                CubeLookup l = cubeLookup(d);
                const Image& img = faces[static_cast<size_t>(l.face)];
                // Takes the nearest texel without averaging: on a 1024-texel face, neighbouring
                // samples of a 100-pixel cell land about ten texels apart. The min covers s = 1,
                // which would index one past the last column.
                int i = std::min(img.width - 1, static_cast<int>(l.s * img.width));
                int j = std::min(img.height - 1, static_cast<int>(l.t * img.height));
                int sx = x0 + cellPos[cell][0] * kCrossCell + x;
                int sy = y0 + cellPos[cell][1] * kCrossCell + y;
                px[static_cast<size_t>(sy) * stride + sx] = img.at(i, j) | 0xFF000000u;
            }
        }
    }
}

// The caller owns the returned surface and must destroy it. Pixels are copied unchanged, so the
// image must already hold cairo's premultiplied 32-bit words.
cairo_surface_t* surfaceOf(const Image& img) {
    cairo_surface_t* s = cairo_image_surface_create(
        img.hasAlpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, img.width, img.height);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < img.height; ++y) {
        // Copied row by row because cairo chooses its own stride, which may be wider than the
        // image's packed rows.
        std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride,
                    img.pixels.data() + static_cast<size_t>(y) * img.width,
                    static_cast<size_t>(img.width) * 4);
    }
    cairo_surface_mark_dirty(s);
    return s;
}

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    for (int j = 0; j * 16 < h; ++j) {
        for (int i = 0; i * 16 < w; ++i) {
            double v = (i + j) % 2 == 0 ? 0.42 : 0.3;
            cairo_set_source_rgb(cr, v, v, v);
            // The last row and column are cut to the area: with h = 120, row 7 starts at 112 and
            // is only 8 high.
            cairo_rectangle(cr, x + i * 16, y + j * 16, std::min(16.0, w - i * 16),
                            std::min(16.0, h - j * 16));
            cairo_fill(cr);
        }
    }
}

// y is the text's baseline, not its top. The font is whatever the caller selected last, and the
// source colour stays light grey afterwards.
void label(cairo_t* cr, double x, double y, const std::string& text) {
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

void drawImage(cairo_t* cr, const Image& img, double x, double y, double scale) {
    cairo_surface_t* s = surfaceOf(img);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    // Set after the transform, so the image's origin lands on (x, y) and its pixels are scaled.
    // The restore then drops the context's hold on the surface, leaving the destroy below to
    // release it.
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

} // namespace

std::string writeContactSheet(const AssetSet& assets, const std::string& path) {
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSheetWidth, kSheetHeight);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 13.0);

    // Pixel work first, then the vector drawing on top.
    cairo_surface_flush(sheet);
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(sheet));
    // Cairo gives the stride in bytes, while px is indexed in 32-bit words.
    int stride = cairo_image_surface_get_stride(sheet) / 4;
    for (size_t k = 0; k < assets.cubeMaps.size(); ++k) {
        // Each cross is 400 by 300 in a 420-pixel column. Three end at x = 1260, just left of the
        // fire texture at 1280; a fourth would need a new layout.
        drawCross(assets.cubeMaps[k].faces, px, stride, 20 + static_cast<int>(k) * 420, 30);
    }
    // The order must match the "behind | side | above" text in the mesh labels.
    const MeshView views[3] = {
        {{0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}}, {{-0.6, -0.7, -1.0}, {0, 1, 0}}};
    for (size_t m = 0; m < assets.meshes.size(); ++m) {
        // Three meshes to a row. The ninth starts at y = 540 + 2 * 195 = 930 and ends at 1090 of
        // 1130, so a tenth needs a taller sheet: these pixel writes have no bounds check.
        int bx = 20 + static_cast<int>(m % 3) * 510, by = 540 + static_cast<int>(m / 3) * 195;
        for (int v = 0; v < 3; ++v) {
            int cx = bx + v * (kViewSize + 4);
            for (int y = 0; y < kViewSize; ++y) {
                for (int x = 0; x < kViewSize; ++x) {
                    px[static_cast<size_t>(by + y) * stride + cx + x] = 0xFF202830u;
                }
            }
            rasteriseMesh(assets.meshes[m], views[v], px, stride, cx, by, kViewSize);
        }
    }
    // Tells cairo that the pixels changed behind its back; it must come before any further drawing
    // on the sheet.
    cairo_surface_mark_dirty(sheet);

    for (size_t k = 0; k < assets.cubeMaps.size(); ++k) {
        label(cr, 20 + static_cast<double>(k) * 420, 20,
              assets.cubeMaps[k].name + "  (from inside: left, front -z, right, back; up +y)");
    }
    checkerboard(cr, 1280, 30, 256, 256);
    drawImage(cr, assets.fire, 1280, 30, 1.0);
    label(cr, 1280, 20, "Textures/fire.png");
    checkerboard(cr, 20, 370, 400, 120);
    drawImage(cr, assets.hud, 20, 370, 1.0);
    label(cr, 20, 360, "Textures/hud.png");
    cairo_set_source_rgb(cr, 0.05, 0.06, 0.1);
    cairo_rectangle(cr, 440, 370, 400, 120);
    cairo_fill(cr);
    // A 400 by 120 image at 0.8 is 320 by 96, so starting at y = 394 rests it on the panel's
    // bottom edge at 490, in the left corner.
    drawImage(cr, assets.hud, 440, 370 + 120 - 96, 0.8);
    // Where the game puts the score: 70% across, 22% up, at 0.8 scale.
    cairo_select_font_face(cr, "serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 16.0);
    cairo_set_source_rgb(cr, 1, 1, 1);
    // Works out to x = 440 + 224 = 664 and y = 490 - 21 + 6 = 475. The 6 lowers the baseline below
    // the 22% mark.
    cairo_move_to(cr, 440 + std::trunc(320 * 0.7), 370 + 120 - std::trunc(96 * 0.22) + 6);
    cairo_show_text(cr, "1230");
    // Back to the label font, which the remaining labels rely on.
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 13.0);
    label(cr, 440, 360, "hud.png at 0.8 in the corner, sample score");
    for (size_t m = 0; m < assets.meshes.size(); ++m) {
        const MeshModel& mesh = assets.meshes[m];
        auto [lo, hi] = mesh.bounds();
        char size[96];
        std::snprintf(size, sizeof size, "  %.1f x %.1f x %.1f", hi.x - lo.x, hi.y - lo.y,
                      hi.z - lo.z);
        label(
            cr, 20 + static_cast<double>(m % 3) * 510, 532 + static_cast<double>(m / 3) * 195,
            mesh.fileName + size +
                (mesh.fileName == "envCube.obj" ? "   inward-facing" : "   behind | side | above"));
    }
    cairo_destroy(cr);
    return writeSurfacePng(sheet, path);
}

} // namespace kestrava::assetgen
