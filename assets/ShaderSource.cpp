// Reading a GLSL file line by line and compiling it. Every line is re-ended
// with "\r\n" whatever the file used, so both line-ending styles compile to
// the same text. A failed compile prints the GL's log and names the file.
#include "assets/ShaderSource.h"

#include <GL/glew.h>

#include <cstdio>
#include <fstream>
#include <vector>

namespace kestrava {

namespace {

void printCompileLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0) {
        return;
    }
    // One byte more than the GL asked for, so the text is terminated even
    // when a driver counts without the terminator.
    std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    std::printf("%s\n", log.data());
}

} // namespace

std::string readShaderText(std::istream& in) {
    std::string text;
    std::string line;
    // A read that hits the end of the file still adds its (possibly empty)
    // line, so a file ending in a line break ends in two "\r\n" pairs.
    while (in.good()) {
        std::getline(in, line);
        const bool endedByLineFeed = !in.eof();
        if (endedByLineFeed && !line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        text += line;
        text += "\r\n";
    }
    return text;
}

void ShaderSource::load(const std::string& path, std::uint32_t type, std::string_view prelude) {
    glName_ = glCreateShader(type);
    path_ = path;
    std::ifstream in(path);
    const bool opened = in.is_open();
    const std::string text = std::string(prelude) + readShaderText(in);
    const GLchar* source = text.c_str();
    const GLint length = static_cast<GLint>(text.size());
    glShaderSource(glName_, 1, &source, &length);
    glCompileShader(glName_);
    GLint status = GL_FALSE;
    glGetShaderiv(glName_, GL_COMPILE_STATUS, &status);
    if (status != GL_TRUE) {
        printCompileLog(glName_);
    }
    // An empty source may compile, but it is no shader of ours.
    compiled_ = opened && status == GL_TRUE;
    if (!compiled_) {
        std::printf("kestrava: %s %s; the draws that need it are skipped\n", path.c_str(),
                    opened ? "did not compile" : "cannot be read");
    }
}

} // namespace kestrava
