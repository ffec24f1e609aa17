// The controls box: column widths from the widest entry of each column, a
// heading line, then the rows, centred in the window. A window too small for
// it shows the middle of the box; nothing wraps.
#include "render/ControlsOverlay.h"

#include "render/GlState.h"
#include "render/TextRenderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <string>

namespace kestrava {

namespace {

constexpr float kMargin = 24.0f;
constexpr float kColumnGap = 28.0f;
constexpr float kLineSpacing = 1.35f;

void drawShade(float left, float bottom, float right, float top) {
    // Premultiplied: black at 80 % darkens what lies under it to a fifth.
    setHudColour(0.0f, 0.0f, 0.0f, 0.8f);
    glRectf(left, bottom, right, top);
    setHudColour(1.0f, 1.0f, 1.0f, 1.0f);
}

} // namespace

void drawControlsOverlay(float frameWidth, float frameHeight, std::span<const ControlsRow> rows) {
    TextRenderer& text = textRenderer();
    const std::array<const char*, 3> heading = {"Key or gesture", "Gamepad", "Action"};
    std::array<float, 3> width{};
    for (int c = 0; c < 3; ++c) {
        width[c] = text.textWidth(heading[c]);
    }
    for (const ControlsRow& row : rows) {
        const std::array<const char*, 3> cells = {row.keys, row.gamepad, row.action};
        for (int c = 0; c < 3; ++c) {
            width[c] = std::max(width[c], text.textWidth(cells[c]));
        }
    }
    const float line = std::max(text.lineHeight(), 1.0f) * kLineSpacing;
    // The title, the heading and the rows, with half a line between parts.
    const float boxWidth = width[0] + width[1] + width[2] + 2.0f * kColumnGap + 2.0f * kMargin;
    const float boxHeight = line * (static_cast<float>(rows.size()) + 3.0f) + 2.0f * kMargin;
    const float left = (frameWidth - boxWidth) / 2.0f;
    const float top = (frameHeight + boxHeight) / 2.0f;
    drawShade(left, top - boxHeight, left + boxWidth, top);

    const std::array<float, 3> columnX = {left + kMargin, left + kMargin + width[0] + kColumnGap,
                                          left + kMargin + width[0] + width[1] + 2.0f * kColumnGap};
    float y = top - kMargin - line / 2.0f;
    text.drawText("Controls  (F1 or Escape: back to the game)", columnX[0], y, false, kWhiteText);
    y -= 1.5f * line;
    for (int c = 0; c < 3; ++c) {
        text.drawText(heading[c], columnX[c], y, false, kWhiteText);
    }
    y -= line * 0.5f;
    glRectf(columnX[0], y, left + boxWidth - kMargin, y + 1.0f);
    y -= line;
    for (const ControlsRow& row : rows) {
        const std::array<const char*, 3> cells = {row.keys, row.gamepad, row.action};
        for (int c = 0; c < 3; ++c) {
            text.drawText(cells[c], columnX[c], y, false, kWhiteText);
        }
        y -= line;
    }
}

} // namespace kestrava
