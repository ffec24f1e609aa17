// Stub until the asset store lands.
#include "assets/Skybox.h"

namespace kestrava {

void Skybox::setup() {}
Texture* Skybox::currentCubeMap() const {
    return nullptr;
}
void Skybox::draw() const {}

} // namespace kestrava
