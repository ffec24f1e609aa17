// The glyph atlas (cairo's toy font API, "serif" bold at 16 pixels, no
// antialiasing) and drawing strings from it. Does not wrap, measure lines or
// handle anything but single bytes 32 to 125; other bytes take no space.
#include "render/TextRenderer.h"

#include <GL/glew.h>
#include <cairo-ft.h>
#include <cairo.h>

#include <cstddef>
#include <vector>

namespace kestrava {

namespace {

constexpr int kAtlasSize = 300;
constexpr char kFirstChar = 32;
constexpr char kLastChar = 125;

// The surface has no alpha, only white ink on black: its coverage becomes the
// texture's alpha, premultiplied white, so glyphs blend over the HUD image
// without a box around them.
std::vector<unsigned char> coverageAsAlpha(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<unsigned char> rgba(static_cast<std::size_t>(kAtlasSize) * kAtlasSize * 4);
    for (int y = 0; y < kAtlasSize; ++y) {
        for (int x = 0; x < kAtlasSize; ++x) {
            // Byte 1 of an RGB24 pixel is green on either byte order.
            const unsigned char coverage = data[y * stride + x * 4 + 1];
            unsigned char* out = &rgba[(static_cast<std::size_t>(y) * kAtlasSize + x) * 4];
            out[0] = out[1] = out[2] = out[3] = coverage;
        }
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
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    GLuint name = 0;
    glGenTextures(1, &name);
    atlasTexture_ = name;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    atlasWidth_ = atlasHeight_ = static_cast<float>(kAtlasSize);

    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kAtlasSize, kAtlasSize);
    cairo_t* cr = cairo_create(surface);
    selectAtlasFont(cr);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);

    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    double penX = 0.0;
    double penY = kAtlasSize;
    cairo_move_to(cr, penX, penY);
    for (char c = kFirstChar; c <= kLastChar; ++c) {
        const char text[2] = {c, '\0'};
        cairo_text_path(cr, text);
        cairo_fill(cr);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, text, &extents);
        glyphs_[c] = Glyph{penX, penY + font.descent - 3.0, extents.x_advance, font.height};
        penX += extents.x_advance;
        // The first row's baseline is the surface's bottom edge, so its
        // descenders are cut; the score and values use digits only.
        if (penX + extents.width > kAtlasSize) {
            penX = 0.0;
            penY -= font.height;
        }
        cairo_move_to(cr, penX, penY);
    }
    lineHeight_ = static_cast<float>(font.height);

    const std::vector<unsigned char> rgba = coverageAsAlpha(surface);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kAtlasSize, kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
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
        width += static_cast<float>(glyph(c)[2]);
    }
    return width;
}

void TextRenderer::drawText(const std::string& text, double x, double y, bool alignEnd) {
    if (!atlasReady_) {
        return;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glEnable(GL_TEXTURE_2D);
    // One batch of quads per string: llvmpipe pays for every glBegin.
    double penX = x - (alignEnd ? textWidth(text) : 0.0f);
    const double bottom = y - lineHeight_ / 2.0;
    glBegin(GL_QUADS);
    for (char c : text) {
        const Glyph& g = glyph(c);
        const double width = g[2];
        const double top = bottom + g[3];
        const double s0 = g[0] / atlasWidth_;
        const double t0 = g[1] / atlasHeight_;
        const double s1 = (g[0] + width) / atlasWidth_;
        const double t1 = (g[1] - g[3]) / atlasHeight_;
        glTexCoord2d(s0, t0);
        glVertex2d(penX, bottom);
        glTexCoord2d(s0, t1);
        glVertex2d(penX, top);
        glTexCoord2d(s1, t1);
        glVertex2d(penX + width, top);
        glTexCoord2d(s1, t0);
        glVertex2d(penX + width, bottom);
        penX += width;
    }
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}

TextRenderer& textRenderer() {
    static TextRenderer renderer;
    return renderer;
}

} // namespace kestrava
