// The glyph atlas (cairo's toy font API, "serif" bold at 16 pixels, no
// antialiasing) and drawing strings from it. Each glyph has a cell of its own,
// as tall as the font's full ascent and descent plus room for the outline,
// with a clear gap to its neighbours. Does not wrap, measure lines or handle
// anything but single bytes 32 to 125; other bytes take no space.
#include "render/TextRenderer.h"

#include "render/GlState.h"

#include <GL/glew.h>
#include <cairo-ft.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace kestrava {

namespace {

constexpr int kAtlasSize = 512;
constexpr char kFirstChar = 32;
constexpr char kLastChar = 125;
// The outline reaches two pixels past the ink; one more keeps a row's ink
// and outline off the cell's edge.
constexpr int kOutline = 2;
constexpr int kPad = kOutline + 1;
// Empty texels between cells, so nothing of a neighbour is ever sampled.
constexpr int kGap = 2;
// Outline opacity by squared distance from the nearest ink pixel: solid on
// the eight neighbours, so every stroke has a dark edge whatever lies behind
// it, and half as strong one pixel further out to soften it.
constexpr unsigned char kOutlineNear = 255;
constexpr unsigned char kOutlineFar = 140;

unsigned char outlineAlpha(int dx, int dy) {
    const int d2 = dx * dx + dy * dy;
    return d2 <= 2 ? kOutlineNear : d2 <= 5 ? kOutlineFar : 0;
}

// The surface holds white ink on black; the texture is premultiplied: the
// ink's coverage as white, and as alpha the coverage or the dark outline
// around it, so under the HUD's blend the outline darkens what lies behind.
std::vector<unsigned char> inkWithOutline(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<unsigned char> rgba(static_cast<std::size_t>(kAtlasSize) * kAtlasSize * 4, 0);
    auto texel = [&rgba](int x, int y) {
        return &rgba[(static_cast<std::size_t>(y) * kAtlasSize + x) * 4];
    };
    for (int y = 0; y < kAtlasSize; ++y) {
        for (int x = 0; x < kAtlasSize; ++x) {
            // Byte 1 of an RGB24 pixel is green on either byte order.
            const unsigned char coverage = data[y * stride + x * 4 + 1];
            if (coverage == 0) {
                continue;
            }
            unsigned char* out = texel(x, y);
            out[0] = out[1] = out[2] = std::max(out[0], coverage);
            // Cells keep kPad free texels around their ink, so the stamp
            // stays inside the glyph's own cell and inside the atlas.
            for (int dy = -kOutline; dy <= kOutline; ++dy) {
                for (int dx = -kOutline; dx <= kOutline; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < kAtlasSize && ny < kAtlasSize) {
                        unsigned char* n = texel(nx, ny);
                        n[3] = std::max(n[3], outlineAlpha(dx, dy));
                    }
                }
            }
        }
    }
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i + 3] = std::max(rgba[i + 3], rgba[i]);
    }
    return rgba;
}

void selectAtlasFont(cairo_t* cr) {
    cairo_select_font_face(cr, "serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 16.0);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_get_font_options(cr, options);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

} // namespace

std::string TextRenderer::faceName() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* cr = cairo_create(surface);
    selectAtlasFont(cr);
    std::string name;
    cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
    if (cairo_scaled_font_get_type(font) == CAIRO_FONT_TYPE_FT) {
        FT_Face face = cairo_ft_scaled_font_lock_face(font);
        if (face && face->family_name) {
            name = face->family_name;
            if (face->style_name) {
                name += std::string(" ") + face->style_name;
            }
        }
        cairo_ft_scaled_font_unlock_face(font);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return name;
}

void TextRenderer::buildAtlas() {
    // Texture uploads need neither 2D texturing nor blending on; only the
    // binding must move, and it goes back at the end.
    GLint boundBefore = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundBefore);
    GLuint name = 0;
    glGenTextures(1, &name);
    atlasTexture_ = name;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    // Quads land on whole pixels, one texel to a pixel: nothing to filter.
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    atlasWidth_ = atlasHeight_ = static_cast<float>(kAtlasSize);

    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kAtlasSize, kAtlasSize);
    cairo_t* cr = cairo_create(surface);
    selectAtlasFont(cr);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);

    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    const int above = static_cast<int>(std::ceil(font.ascent)) + kPad;
    const int below = static_cast<int>(std::ceil(font.descent)) + kPad;
    int cellX = 0;
    int cellTop = 0;
    for (char c = kFirstChar; c <= kLastChar; ++c) {
        const char text[2] = {c, '\0'};
        cairo_text_extents_t extents;
        cairo_text_extents(cr, text, &extents);
        // Ink may start left of the pen or end past the advance (serifs).
        const int inkLeft = static_cast<int>(std::floor(std::min(0.0, extents.x_bearing)));
        const int inkRight = static_cast<int>(
            std::ceil(std::max(extents.x_advance, extents.x_bearing + extents.width)));
        CellPlacement cell{inkLeft - kPad, inkRight - inkLeft + 2 * kPad, above, below};
        if (cellX + cell.width > kAtlasSize) {
            cellX = 0;
            cellTop += above + below + kGap;
        }
        cairo_move_to(cr, cellX - cell.left, cellTop + above);
        cairo_show_text(cr, text);
        glyphs_[c] = Glyph{.left = static_cast<double>(cellX),
                           .bottom = static_cast<double>(cellTop + above + below),
                           .advance = extents.x_advance,
                           .height = static_cast<double>(above + below)};
        cells_[c] = cell;
        cellX += cell.width + kGap;
    }
    lineHeight_ = static_cast<float>(font.height);
    // Where the old one-row-per-line atlas put the baseline: the line's
    // bottom is lineHeight / 2 below its middle and the baseline
    // descent - 3 above that.
    baselineDrop_ = font.height / 2.0 - (font.descent - 3.0);

    const std::vector<unsigned char> rgba = inkWithOutline(surface);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kAtlasSize, kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundBefore));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    atlasReady_ = true;
}

const Glyph& TextRenderer::glyph(char c) const {
    static const Glyph kNone{};
    const auto found = glyphs_.find(c);
    return found == glyphs_.end() ? kNone : found->second;
}

float TextRenderer::textWidth(const std::string& text) {
    float width = 0.0f;
    for (char c : text) {
        width += static_cast<float>(glyph(c).advance);
    }
    return width;
}

void TextRenderer::drawQuads(const std::string& text, double penX, double baseline) {
    // One batch of quads per string: llvmpipe pays for every glBegin.
    glBegin(GL_QUADS);
    for (char c : text) {
        const Glyph& g = glyph(c);
        const auto found = cells_.find(c);
        if (found != cells_.end()) {
            const CellPlacement& cell = found->second;
            const double left = std::floor(penX + 0.5) + cell.left;
            const double right = left + cell.width;
            const double bottom = baseline - cell.below;
            const double top = baseline + cell.above;
            const double s0 = g.left / atlasWidth_;
            const double s1 = (g.left + cell.width) / atlasWidth_;
            const double t0 = g.bottom / atlasHeight_;
            const double t1 = (g.bottom - g.height) / atlasHeight_;
            glTexCoord2d(s0, t0);
            glVertex2d(left, bottom);
            glTexCoord2d(s0, t1);
            glVertex2d(left, top);
            glTexCoord2d(s1, t1);
            glVertex2d(right, top);
            glTexCoord2d(s1, t0);
            glVertex2d(right, bottom);
        }
        penX += g.advance;
    }
    glEnd();
}

void TextRenderer::drawText(const std::string& text, double x, double y, bool alignEnd,
                            const TextColour& colour) {
    if (!atlasReady_) {
        return;
    }
    setTexture2D(atlasTexture_);
    const double penX = x - (alignEnd ? textWidth(text) : 0.0f);
    // Whole pixels: a quad on a half pixel would spread every one-pixel
    // stroke over two rows or columns.
    const double baseline = std::floor(y - baselineDrop_ + 0.5);
    // Every outline first, then every glyph's ink over them: a neighbour's
    // outline must not dim the ink of a glyph it overlaps. The outline pass
    // keeps the caller's blend (premultiplied), in black; the ink adds the
    // colour by its own coverage, so it is whole even on an outline.
    setHudColour(0.0f, 0.0f, 0.0f, colour.alpha);
    drawQuads(text, penX, baseline);
    setHudBlend(HudBlend::Ink);
    setHudColour(colour.red, colour.green, colour.blue, colour.alpha);
    drawQuads(text, penX, baseline);
    setHudBlend(HudBlend::Over);
    setHudColour(1.0f, 1.0f, 1.0f, 1.0f);
    setTexture2D(0);
}

void TextRenderer::releaseAtlas() {
    if (atlasTexture_ != 0) {
        const GLuint name = atlasTexture_;
        glDeleteTextures(1, &name);
    }
    atlasTexture_ = 0;
    atlasReady_ = false;
}

TextRenderer& textRenderer() {
    static TextRenderer renderer;
    return renderer;
}

} // namespace kestrava
