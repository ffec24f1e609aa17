// One row of the options panel on screen: the track, the knob pointing down
// at it, the caption ending left of the track and the value after the knob's
// widest reach. Track and knob sit on a dark edge of their own, like the
// glyphs' outline, so they read on a bright sky; their colour and texture
// are otherwise the HUD's, the same for every row.
#include "render/OptionDraw.h"

#include "render/GlState.h"
#include "render/PanelLayout.h"
#include "render/TextRenderer.h"

#include <GL/glew.h>

namespace kestrava {

namespace {

using panel::kCaptionEnd;
using panel::kKnobHalfWidth;
using panel::kKnobHeight;
using panel::kTrackLeft;
using panel::kTrackRight;
// How far the dark edge reaches past the track and the knob.
constexpr float kEdge = 1.0f;
constexpr float kEdgeAlpha = 0.85f;
// The value starts clear of the knob at the track's right end and of its
// edge, with the gap text keeps from the track's left end.
constexpr float kValueStart = kTrackRight + kKnobHalfWidth + 2.0f * kEdge + 8.0f;

// The track and the knob grown by `grow` pixels on every side. The knob's
// sides slope 2 in 1, so growing its edges by g moves its upper corners out
// by 5 + g (1 + sqrt 5) / 2 and its tip down by g sqrt 5.
void drawTrackAndKnob(float rowY, float knobX, float grow) {
    glRectf(kTrackLeft - grow, rowY - grow, kTrackRight + grow, rowY + 2.0f + grow);
    const float side = kKnobHalfWidth + 1.618034f * grow;
    glBegin(GL_TRIANGLES);
    glVertex2f(knobX - side, rowY + kKnobHeight + grow);
    glVertex2f(knobX + side, rowY + kKnobHeight + grow);
    glVertex2f(knobX, rowY - 2.236068f * grow);
    glEnd();
}

} // namespace

void drawOptionRow(const OptionRowView& view, int row, float frameHeight) {
    const float rowY = panel::rowY(row, frameHeight);
    const float x = view.knobX;
    // The edge in premultiplied black; the HUD's white comes back after it.
    setHudColour(0.0f, 0.0f, 0.0f, kEdgeAlpha);
    drawTrackAndKnob(rowY, x, kEdge);
    setHudColour(1.0f, 1.0f, 1.0f, 1.0f);
    drawTrackAndKnob(rowY, x, 0.0f);
    textRenderer().drawText(view.caption, kCaptionEnd, rowY, true, kWhiteText);
    textRenderer().drawText(view.value, kValueStart, rowY, false, kWhiteText);
}

} // namespace kestrava
