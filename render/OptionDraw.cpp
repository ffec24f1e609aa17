// One row of the options panel on screen: the track, the knob pointing down
// at it, the caption ending left of the track and the value after it. Sets
// no colour or texture of its own; the HUD decides those for every row.
#include "assets/Option.h"

#include "render/TextRenderer.h"

#include <GL/glew.h>

namespace kestrava {

namespace {

constexpr float kTrackLeft = 210.0f;
constexpr float kTrackRight = 510.0f;
constexpr float kCaptionEnd = 200.0f;

} // namespace

void Option::draw(int row, float frameHeight) const {
    const float rowY = frameHeight - 20.0f * static_cast<float>(row) - 50.0f;
    glRectf(kTrackLeft, rowY, kTrackRight, rowY + 2.0f);
    const float x = knobX();
    glBegin(GL_TRIANGLES);
    glVertex2f(x - 5.0f, rowY + 10.0f);
    glVertex2f(x + 5.0f, rowY + 10.0f);
    glVertex2f(x, rowY);
    glEnd();
    textRenderer().drawText(caption_, kCaptionEnd, rowY, true);
    textRenderer().drawText(valueText(), kTrackRight, rowY, false);
}

} // namespace kestrava
