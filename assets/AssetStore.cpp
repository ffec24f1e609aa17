// Stub until the asset store lands: lookups find nothing.
#include "assets/AssetStore.h"

#include "mesh/Mesh.h"

namespace kestrava {

namespace {
AssetStore* theInstance = nullptr;
AssetStore theStore;
} // namespace

AssetStore::AssetStore() {
    theInstance = this;
}
AssetStore::~AssetStore() {
    releaseAll();
    theInstance = nullptr;
}
AssetStore* AssetStore::instance() {
    return theInstance;
}
Texture* AssetStore::addTexture(const std::string&) {
    return nullptr;
}
Mesh* AssetStore::addMesh(const std::string&, MeshLoadFlags) {
    return nullptr;
}
Texture* AssetStore::addCubeMap(const std::string&, const std::string&) {
    return nullptr;
}
Texture* AssetStore::texture(const std::string&) const {
    return nullptr;
}
Mesh* AssetStore::mesh(const std::string&) const {
    return nullptr;
}
Texture* AssetStore::colourTarget(float, float) {
    return &offscreenColour_;
}
Texture* AssetStore::depthTarget(std::uint32_t, std::uint32_t) {
    return &offscreenDepth_;
}
void AssetStore::useProgram(ShaderProgram* program) {
    current_ = program;
}
MeshDrawInputs AssetStore::meshDrawInputs() const {
    return {};
}
void AssetStore::addChoiceOption(const std::string& caption, int* value, int min, int max) {
    options_.push_back(Option::choice(caption, value, min, max));
}
void AssetStore::addSliderOption(const std::string& caption, float* value) {
    options_.push_back(Option::slider(caption, value));
}
void AssetStore::releaseAll() {}

} // namespace kestrava
