// Stub until text lands.
#include "render/TextRenderer.h"

namespace kestrava {

void TextRenderer::buildAtlas() {}
void TextRenderer::drawText(const std::string&, double, double, bool) {}
float TextRenderer::textWidth(const std::string&) {
    return 0.0f;
}

TextRenderer& textRenderer() {
    static TextRenderer renderer;
    return renderer;
}

} // namespace kestrava
