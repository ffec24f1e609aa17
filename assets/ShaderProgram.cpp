// Stub until the asset store lands.
#include "assets/ShaderProgram.h"

namespace kestrava {

void ShaderProgram::link(const ShaderSource&, const ShaderSource&) {}
int ShaderProgram::location(const std::string& name) const {
    auto it = locations_.find(name);
    return it == locations_.end() ? -1 : it->second;
}
void ShaderProgram::setFloat(const std::string&, float) const {}
void ShaderProgram::setInt(const std::string&, int) const {}

} // namespace kestrava
