// A small RGBA8 framebuffer with depth for GL tests that draw and read back
// pixels, plus compiling a program from the game's shader files. Bound while
// the object lives; the window's framebuffer is bound again afterwards.
#pragma once

#include <GL/glew.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kestrava::testing {

using Rgba = std::array<std::uint8_t, 4>;

// Owns its three GL names and needs a current context from construction to destruction. The
// reading methods do not bind anything: they read whichever framebuffer is bound, so keep one
// target alive at a time.
class OffscreenTarget {
  public:
    OffscreenTarget(int width, int height) : width_(width), height_(height) {
        glGenTextures(1, &colour_);
        glBindTexture(GL_TEXTURE_2D, colour_);
        // The null pointer reserves storage without filling it; the clear below gives the pixels
        // their first values.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // There are no mipmaps, which the default minifying filter would need for the texture to
        // be complete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenRenderbuffersEXT(1, &depth_);
        glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, depth_);
        glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffersEXT(1, &framebuffer_);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer_);
        glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D,
                                  colour_, 0);
        glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT,
                                     GL_RENDERBUFFER_EXT, depth_);
        // The viewport is not part of the framebuffer, so it has to be set for clip space to cover
        // this target. The destructor does not put the old one back.
        glViewport(0, 0, width, height);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    ~OffscreenTarget() {
        // The window's framebuffer is bound first, then the framebuffer object goes before the two
        // images attached to it.
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        glDeleteFramebuffersEXT(1, &framebuffer_);
        glDeleteRenderbuffersEXT(1, &depth_);
        glDeleteTextures(1, &colour_);
    }
    // A copy would hold the same GL names, and both destructors would delete them.
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // Worth asking straight after construction, since the constructor does not report a failure
    // itself.
    bool isComplete() const {
        return glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
    }
    // Row 0 is the bottom row, as GL counts.
    std::vector<Rgba> pixels() const {
        // Pixel (x, y) ends up at index y * width + x, with no padding between rows.
        std::vector<Rgba> out(static_cast<std::size_t>(width_ * height_));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        return out;
    }
    Rgba at(int x, int y) const {
        Rgba p{};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    int width_;
    int height_;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    GLuint framebuffer_ = 0;
};

// Links data/Shaders/<vertex> with data/Shaders/<fragment>; 0 when either
// fails, with the logs in `log`.
inline GLuint linkGameShaders(const std::string& vertex, const std::string& fragment,
                              std::string& log) {
    // Returns the shader whether or not it compiled. A failed compile shows up later, because a
    // program with such a shader does not link. A file that cannot be opened adds no message of
    // its own.
    const auto compile = [&log](const std::string& name, GLenum type) {
        std::ifstream in(std::string(KESTRAVA_SHADER_DIR) + name);
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        // Points into `source`, which has to outlive the glShaderSource call; GL copies the text
        // there.
        const char* s = source.c_str();
        const GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &s, nullptr);
        glCompileShader(shader);
        // Zeroed, so an empty log adds nothing; a log longer than the buffer is cut short.
        char buffer[2048] = {};
        glGetShaderInfoLog(shader, sizeof buffer, nullptr, buffer);
        log += buffer;
        return shader;
    };
    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(vertex, GL_VERTEX_SHADER));
    glAttachShader(program, compile(fragment, GL_FRAGMENT_SHADER));
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // Added on success too, so a log with text in it does not by itself mean failure: only the
    // returned 0 does.
    char buffer[2048] = {};
    glGetProgramInfoLog(program, sizeof buffer, nullptr, buffer);
    log += buffer;
    return linked == GL_TRUE ? program : 0;
}

} // namespace kestrava::testing
