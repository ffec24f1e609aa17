// Stub until the asset store lands.
#include "assets/Texture.h"

namespace kestrava {

bool Texture::loadPng(const std::string&, const std::string&) {
    return true;
}
bool Texture::loadPngBytes(std::span<const unsigned char>, const std::string&) {
    return true;
}
bool Texture::loadCubeMap(const std::string&, const std::string&, const std::string&) {
    return true;
}
bool Texture::createColourTarget(std::uint32_t, std::uint32_t) {
    return true;
}
bool Texture::createDepthTarget(std::uint32_t, std::uint32_t) {
    return true;
}
void Texture::release() {}

} // namespace kestrava
