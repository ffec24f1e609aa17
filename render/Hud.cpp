// The head-up display: "hud.png" at 80 % in the bottom-left corner, the score
// and the best score on it, "Paused" from the centre, the option rows while
// the panel is shown (with a marker at the gamepad's row), the notice in the
// bottom-right corner and the controls list over all of it. Expects the pixel
// projection and the HUD pass's set-up (render/GlState.h) the frame gives it;
// without the image the score is still drawn.
#include "render/Hud.h"

#include "assets/AssetStore.h"
#include "render/GlState.h"
#include "render/PanelLayout.h"
#include "render/TextRenderer.h"

#include <GL/glew.h>

#include <string>

namespace kestrava {

namespace {

constexpr double kImageScale = 0.8;
using panel::kRowMarkerX;
constexpr float kNoticeInset = 16.0f;

// A small right-pointing triangle left of the picked row's caption.
void drawRowMarker(int row, float frameHeight) {
    const float y = panel::rowY(row, frameHeight);
    glBegin(GL_TRIANGLES);
    glVertex2f(kRowMarkerX, y - 6.0f);
    glVertex2f(kRowMarkerX + 9.0f, y);
    glVertex2f(kRowMarkerX, y + 6.0f);
    glEnd();
}

// The image is premultiplied, as are the glyphs.
void drawImage(const Texture& image) {
    const double w = kImageScale * image.width();
    const double h = kImageScale * image.height();
    setTexture2D(image.glName());
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2d(0.0, 0.0);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2d(0.0, h);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2d(w, h);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2d(w, 0.0);
    glEnd();
    // Tracks and knobs are plain white, the first row as much as the others.
    setTexture2D(0);
}

} // namespace

void drawHud(float frameWidth, float frameHeight, const HudView& view) {
    AssetStore* store = AssetStore::instance();
    const Texture* image = store ? store->texture("hud.png") : nullptr;
    if (image && image->glName() != 0) {
        drawImage(*image);
    }
    TextRenderer& text = textRenderer();
    // Under the controls list the pause goes without saying.
    if (view.paused && view.controls.empty()) {
        text.drawText("Paused", frameWidth / 2.0, frameHeight / 2.0, false, kWhiteText);
    }
    if (view.panelVisible) {
        for (std::size_t i = 0; i < view.optionRows.size(); ++i) {
            drawOptionRow(view.optionRows[i], static_cast<int>(i), frameHeight);
        }
        if (view.panelRow >= 0 &&
            static_cast<std::size_t>(view.panelRow) < view.optionRows.size()) {
            drawRowMarker(view.panelRow, frameHeight);
        }
    }
    if (!view.notice.empty()) {
        text.drawText(view.notice, frameWidth - kNoticeInset, kNoticeInset + text.lineHeight() / 2,
                      true, kWhiteText);
    }
    // In the image's wells; without one, just inside the corner, the best
    // score a line above.
    int scoreX = 10;
    int scoreY = static_cast<int>(text.lineHeight());
    int bestX = scoreX;
    int bestY = 2 * scoreY;
    if (image && image->width() > 0.0f) {
        const double w = kImageScale * image->width();
        const double h = kImageScale * image->height();
        scoreX = static_cast<int>(w * 0.7);
        scoreY = static_cast<int>(h * 0.22);
        bestX = static_cast<int>(w * 0.515);
        bestY = static_cast<int>(h * 0.575);
    }
    text.drawText(std::to_string(view.score), scoreX, scoreY, false, kWhiteText);
    text.drawText(std::to_string(view.best), bestX, bestY, false, kWhiteText);
    if (!view.controls.empty()) {
        drawControlsOverlay(frameWidth, frameHeight, view.controls);
    }
}

} // namespace kestrava
