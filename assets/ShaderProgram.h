// One linked GL program of a vertex and a fragment shader, with every active
// attribute and uniform name mapped to its location at link time (arrays also
// under their bare name), so draws never query the GL for a location. A
// program is usable only when both sources compiled and it linked; a failed
// link prints the GL's log and names both files on standard output.
#pragma once

#include "assets/ShaderSource.h"
#include "mesh/MeshDrawInputs.h"

#include <cstdint>
#include <map>
#include <string>

namespace kestrava {

class ShaderProgram {
  public:
    void link(const ShaderSource& vertex, const ShaderSource& fragment);
    std::uint32_t glName() const { return glName_; }
    // False before linking and after a failed compile or link: such a
    // program is never put in use (render/GlState.h).
    bool usable() const { return usable_; }
    // -1 for a name the program lacks; never calls the GL.
    int location(const std::string& name) const;
    // Sets a float uniform of this program, which must be in use; a name it
    // lacks is ignored.
    void setFloat(const std::string& name, float value) const;
    void setInt(const std::string& name, int value) const;
    void setVec4(const std::string& name, float x, float y, float z, float w) const;

    // The mesh draws' inputs of this program, resolved once at link time
    // (the cube map is left 0: the sky decides it).
    const MeshDrawInputs& meshInputs() const { return meshInputs_; }
    const SkyDrawInputs& skyInputs() const { return skyInputs_; }

  private:
    std::uint32_t glName_ = 0;
    bool usable_ = false;
    std::map<std::string, int> locations_;
    MeshDrawInputs meshInputs_;
    SkyDrawInputs skyInputs_;
};

} // namespace kestrava
