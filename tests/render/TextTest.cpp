// The glyph atlas on the real GL: the face, bytes that take no space, ink
// with a dark outline and no box, whole glyphs on whole pixels, both
// alignments, the ink in the colour given, and an atlas build that leaves
// the GL state it found.
#include "render/TextRenderer.h"

#include "render/GlState.h"

#include "GlContext.h"
#include "OffscreenTarget.h"

#include <GL/glew.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kestrava {
namespace {

using testing::OffscreenTarget;
using testing::Rgba;

constexpr int kWidth = 240;
constexpr int kHeight = 40;

class Text : public testing::GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        if (!text_.atlasReady()) {
            text_.buildAtlas();
        }
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0.0, kWidth, 0.0, kHeight, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        setupHudPass();
    }
    void TearDown() override { glDisable(GL_BLEND); }

    // Pixels of `s` drawn on a grey background.
    std::vector<Rgba> draw(const std::string& s, double x, bool alignEnd, double y = kHeight / 2.0,
                           const TextColour& colour = kWhiteText) {
        OffscreenTarget target(kWidth, kHeight);
        glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        text_.drawText(s, x, y, alignEnd, colour);
        return target.pixels();
    }

    // Leftmost and rightmost columns holding ink (brighter than the grey).
    static std::pair<int, int> inkColumns(const std::vector<Rgba>& pixels) {
        int left = kWidth;
        int right = -1;
        for (int i = 0; i < kWidth * kHeight; ++i) {
            if (pixels[static_cast<std::size_t>(i)][0] > 140) {
                left = std::min(left, i % kWidth);
                right = std::max(right, i % kWidth);
            }
        }
        return {left, right};
    }

    static TextRenderer text_;
};

TextRenderer Text::text_;

TEST_F(Text, AtlasFaceIsDejaVuSerifBold) {
    EXPECT_EQ(TextRenderer::faceName(), "DejaVu Serif Bold");
    EXPECT_EQ(text_.lineHeight(), 19.0f);
    EXPECT_EQ(text_.textWidth("W"), 18.0f);
}

TEST_F(Text, BytesOutside32To125DrawNothingAndTakeNoSpace) {
    const std::string plain = "Score 10";
    const std::string mixed = std::string("Score~ \x01") + "1\x80" + "0\xff";
    EXPECT_EQ(text_.textWidth(mixed), text_.textWidth(plain));
    EXPECT_EQ(draw(mixed, 10.0, false), draw(plain, 10.0, false));
}

TEST_F(Text, GlyphsHaveADarkOutlineAndNoBox) {
    const std::vector<Rgba> pixels = draw("Player model 0.50", 4.0, false);
    auto at = [&pixels](int x, int y) { return pixels[static_cast<std::size_t>(y * kWidth + x)]; };
    const int background = at(kWidth - 1, 0)[0];
    int ink = 0;
    for (int y = 1; y < kHeight - 1; ++y) {
        for (int x = 1; x < kWidth - 1; ++x) {
            const Rgba p = at(x, y);
            ASSERT_EQ(p[0], p[2]) << "grey, white or black only";
            if (p[0] != 255) {
                // Nothing brighter than the background but the ink itself.
                ASSERT_LE(p[0], background) << x << "," << y;
                continue;
            }
            ++ink;
            // Every stroke is edged in black, whatever lies behind it.
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const Rgba n = at(x + dx, y + dy);
                    EXPECT_TRUE(n[0] == 255 || n[0] < 20) << x + dx << "," << y + dy;
                }
            }
        }
    }
    EXPECT_GT(ink, 50);
    // Well past the last character the background is untouched: no box.
    for (int y = 0; y < kHeight; ++y) {
        for (int x = kWidth - 40; x < kWidth; ++x) {
            ASSERT_EQ(at(x, y)[0], background) << x << "," << y;
        }
    }
}

// Ink pixels of one character as cairo draws it with the atlas font.
int cairoInk(char c) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 64, 64);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 16.0);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_move_to(cr, 20.0, 40.0);
    const char text[2] = {c, '\0'};
    cairo_show_text(cr, text);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int ink = 0;
    for (int i = 0; i < 64 * 64; ++i) {
        ink += data[i * 4 + 1] > 127;
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return ink;
}

TEST_F(Text, EveryGlyphIsWholeAndCrispAtAnyPosition) {
    // Every character draws exactly cairo's ink: a descender cut by the
    // cell, or a stroke of the row above leaking in, changes the count, and
    // a quad off the pixel grid smears strokes into half-bright pixels.
    for (const double y : {20.0, 20.5, 19.3}) {
        for (char c = 33; c <= 125; ++c) {
            const std::vector<Rgba> pixels = draw(std::string(1, c), 20.4, false, y);
            int ink = 0;
            int halfBright = 0;
            for (const Rgba& p : pixels) {
                ink += p[0] == 255;
                halfBright += p[0] > 140 && p[0] < 255;
            }
            EXPECT_EQ(ink, cairoInk(c)) << "'" << c << "' at y " << y;
            EXPECT_EQ(halfBright, 0) << "'" << c << "' at y " << y;
        }
    }
}

TEST_F(Text, StartsAtXOrEndsThereWithAlignEnd) {
    const auto [left, leftEnd] = inkColumns(draw("100", 20.0, false));
    EXPECT_GE(left, 20);
    EXPECT_LE(left, 24);
    const auto [start, right] = inkColumns(draw("100", 200.0, true));
    EXPECT_LE(right, 200);
    EXPECT_GE(right, 195);
    EXPECT_EQ(right - start, leftEnd - left);
}

TEST_F(Text, InkTakesTheColourGivenAndLeavesTheHudSetUp) {
    const std::vector<Rgba> white = draw("Wg", 20.0, false);
    setHudColour(1.0f, 0.0f, 0.0f, 1.0f);
    const std::vector<Rgba> green =
        draw("Wg", 20.0, false, kHeight / 2.0, {0.0f, 1.0f, 0.0f, 1.0f});
    // White, premultiplied and untextured, as the HUD pass set it up.
    GLfloat current[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, current);
    EXPECT_EQ(std::vector<GLfloat>(current, current + 4), std::vector<GLfloat>(4, 1.0f));
    GLint destination = 0;
    glGetIntegerv(GL_BLEND_DST, &destination);
    EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D), GL_FALSE);
    // The same pixels are ink, now green; nothing took the current red.
    ASSERT_EQ(white.size(), green.size());
    int ink = 0;
    for (std::size_t i = 0; i < white.size(); ++i) {
        const bool wasInk = white[i] == Rgba{255, 255, 255, 255};
        ink += wasInk;
        EXPECT_EQ(green[i] == (Rgba{0, 255, 0, 255}), wasInk) << i;
        EXPECT_LT(green[i][0], 200) << i;
    }
    EXPECT_GT(ink, 50);
}

// Building an atlas (as start-up does before the first frame) leaves 2D
// texturing, blending, the bound texture and the texture environment as it
// found them: checked as state, and as the pixels of an untextured quad
// drawn straight after, which a leaked atlas or blend would change.
TEST_F(Text, AtlasBuildLeavesTheStateItFound) {
    GLuint before = 0;
    glGenTextures(1, &before);
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "texturing and blending on" : "texturing and blending off");
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, on ? before : 0);
        on ? glEnable(GL_TEXTURE_2D) : glDisable(GL_TEXTURE_2D);
        on ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glBlendFunc(GL_ONE, GL_ONE);

        TextRenderer fresh;
        fresh.buildAtlas();
        ASSERT_TRUE(fresh.atlasReady());
        EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D) == GL_TRUE, on);
        EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, on);
        GLint bound = -1;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(static_cast<GLuint>(bound), on ? before : 0u);
        GLint mode = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
        EXPECT_EQ(mode, GL_REPLACE);

        if (!on) {
            OffscreenTarget target(kWidth, kHeight);
            glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
            glRectf(0.0f, 0.0f, kWidth, kHeight);
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
            EXPECT_EQ(target.at(kWidth / 2, kHeight / 2), (Rgba{255, 0, 0, 255}));
        }
        const GLuint atlas = fresh.atlasTexture();
        glDeleteTextures(1, &atlas);
    }
    glDeleteTextures(1, &before);
    glDisable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
}

} // namespace
} // namespace kestrava
