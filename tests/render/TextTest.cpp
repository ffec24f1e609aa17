// The glyph atlas on the real GL: the face, bytes that take no space, ink
// that blends over a background without boxes, and both alignments.
#include "render/TextRenderer.h"

#include "GlContext.h"
#include "OffscreenTarget.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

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
        glActiveTexture(GL_TEXTURE0);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        // The HUD's blend: premultiplied colours.
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    void TearDown() override { glDisable(GL_BLEND); }

    // Pixels of `s` drawn on a grey background.
    std::vector<Rgba> draw(const std::string& s, double x, bool alignEnd) {
        OffscreenTarget target(kWidth, kHeight);
        glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        text_.drawText(s, x, kHeight / 2.0, alignEnd);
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

TEST_F(Text, GlyphsBlendOverTheBackgroundWithoutBoxes) {
    const std::vector<Rgba> pixels = draw("Player model 0.50", 4.0, false);
    int ink = 0;
    for (const Rgba& p : pixels) {
        // The background shows through everywhere but the ink, which is white.
        ASSERT_GE(p[0], 127);
        ASSERT_EQ(p[0], p[2]);
        ink += p[0] == 255;
    }
    EXPECT_GT(ink, 50);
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

} // namespace
} // namespace kestrava
