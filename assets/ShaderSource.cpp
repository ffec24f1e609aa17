// Stub until the asset store lands.
#include "assets/ShaderSource.h"

namespace kestrava {

void ShaderSource::load(const std::string&, std::uint32_t) {}
std::string readShaderText(std::istream&) {
    return {};
}

} // namespace kestrava
