// Short single-line strings in window pixels: printable ASCII rasterised once
// by cairo into a 300 by 300 atlas, then one textured quad per character.
// White glyphs whose coverage is their alpha, so text reads over any image.
#pragma once

#include "math/Vec4.h"

#include <cstdint>
#include <map>
#include <string>

namespace kestrava {

// x, y: left edge and bottom of the cell in atlas pixels (y downward);
// z: advance; w: cell height.
using Glyph = Vec4;

class TextRenderer {
  public:
    // Needs a current GL context; once, at start-up.
    void buildAtlas();
    // Left end at x (right end with alignEnd), vertical middle at y.
    void drawText(const std::string& text, double x, double y, bool alignEnd);

    bool atlasReady() const { return atlasReady_; }
    std::uint32_t atlasTexture() const { return atlasTexture_; }
    float lineHeight() const { return lineHeight_; }
    // The advance the string takes when drawn.
    float textWidth(const std::string& text);
    // A character's atlas cell; a zero glyph (no ink, no advance) for bytes
    // outside 32 to 125.
    const Glyph& glyph(char c) const;
    // "Family Style" of the face cairo picks for the atlas font, or empty when
    // it is not a FreeType face.
    static std::string faceName();

  private:
    bool atlasReady_ = false;
    std::uint32_t atlasTexture_ = 0;
    float atlasWidth_ = 300.0f;
    float atlasHeight_ = 300.0f;
    float lineHeight_ = 0.0f;
    std::map<char, Glyph> glyphs_;
};

TextRenderer& textRenderer();

} // namespace kestrava
