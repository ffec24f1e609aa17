// Short single-line strings in window pixels: printable ASCII rasterised once
// by cairo into an atlas, then one textured quad per character, snapped to
// whole pixels. White glyphs with a dark outline baked around them, their
// coverage as alpha, so text reads over any image, bright or dark.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace kestrava {

// A character's cell in the atlas, in atlas pixels with y downward, and how
// far the pen moves after it.
struct Glyph {
    double left = 0.0;
    double bottom = 0.0;
    double advance = 0.0;
    double height = 0.0;
};

// The ink's colour, premultiplied by its alpha like every HUD colour; the
// outline is black at the same alpha.
struct TextColour {
    float red = 1.0f;
    float green = 1.0f;
    float blue = 1.0f;
    float alpha = 1.0f;
};
inline constexpr TextColour kWhiteText{};

class TextRenderer {
  public:
    // Needs a current GL context; once, at start-up. Leaves the GL state as
    // it found it, the atlas texture apart.
    void buildAtlas();
    // Deletes the atlas texture while its context is still current: the
    // exit's GL teardown. buildAtlas may make it again.
    void releaseAtlas();
    // Left end at x (right end with alignEnd), vertical middle at y, over
    // what is drawn, within the HUD pass's set-up (render/GlState.h), which
    // it leaves as that set it up: white, premultiplied, untextured.
    void drawText(const std::string& text, double x, double y, bool alignEnd,
                  const TextColour& colour);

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
    // Where a cell's quad lies around the pen, in whole pixels: its left edge
    // from the pen, its width, and its height above and below the baseline.
    struct CellPlacement {
        int left = 0;
        int width = 0;
        int above = 0;
        int below = 0;
    };

    // One quad per character from the pen, in the current colour and blend.
    void drawQuads(const std::string& text, double penX, double baseline);

    bool atlasReady_ = false;
    std::uint32_t atlasTexture_ = 0;
    float atlasWidth_ = 512.0f;
    float atlasHeight_ = 512.0f;
    float lineHeight_ = 0.0f;
    // From a line's vertical middle down to its baseline.
    double baselineDrop_ = 0.0;
    std::map<char, Glyph> glyphs_;
    std::map<char, CellPlacement> cells_;
};

TextRenderer& textRenderer();

} // namespace kestrava
