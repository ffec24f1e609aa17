// One compiled GL shader object read from a GLSL file. A file that does not
// open compiles as an empty source; a failed compile prints the GL's log and
// one line naming the file on standard output, and marks the source failed so
// no program is ever linked from it.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

namespace kestrava {

class ShaderSource {
  public:
    // type is GL_VERTEX_SHADER or GL_FRAGMENT_SHADER. `prelude` (whole
    // lines, such as "#define X") goes before the file's first line, so it
    // suits files without a #version line only.
    void load(const std::string& path, std::uint32_t type, std::string_view prelude = {});
    std::uint32_t glName() const { return glName_; }
    // False until a load compiles; false after a file that did not open.
    bool compiled() const { return compiled_; }
    const std::string& path() const { return path_; }

  private:
    std::uint32_t glName_ = 0;
    bool compiled_ = false;
    std::string path_;
};

// The source text as handed to GL: every line of `in`, line feed or carriage
// return and line feed dropped, followed by "\r\n".
std::string readShaderText(std::istream& in);

} // namespace kestrava
