// Linking a program and caching every active input's location by name. GL
// reports a uniform array as "name[0]" while the draws ask for "name", so
// arrays are recorded under both. A failed link prints its log and the files.
#include "assets/ShaderProgram.h"

#include <GL/glew.h>

#include <cstdio>
#include <vector>

namespace kestrava {

namespace {

using ActiveQuery = void (*)(GLuint, GLuint, GLsizei, GLsizei*, GLint*, GLenum*, GLchar*);
using LocationQuery = GLint (*)(GLuint, const GLchar*);

// Walks one kind of active input (attributes or uniforms) and stores each
// name with its location; a later entry of the same name wins.
void recordActive(GLuint program, GLenum countQuery, GLenum lengthQuery, ActiveQuery active,
                  LocationQuery locate, std::map<std::string, int>& locations) {
    GLint count = 0;
    GLint maxLength = 0;
    glGetProgramiv(program, countQuery, &count);
    glGetProgramiv(program, lengthQuery, &maxLength);
    if (count <= 0 || maxLength <= 0) {
        return;
    }
    std::vector<GLchar> buffer(static_cast<std::size_t>(maxLength) + 1, '\0');
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        active(program, static_cast<GLuint>(i), maxLength, &length, &size, &type, buffer.data());
        if (length <= 0 || length > maxLength) {
            continue;
        }
        const std::string name(buffer.data(), static_cast<std::size_t>(length));
        const int location = locate(program, name.c_str());
        locations[name] = location;
        const std::string arraySuffix = "[0]";
        if (name.size() > arraySuffix.size() && name.ends_with(arraySuffix)) {
            locations[name.substr(0, name.size() - arraySuffix.size())] = location;
        }
    }
}

void attribute(GLuint p, GLuint i, GLsizei n, GLsizei* len, GLint* size, GLenum* type,
               GLchar* name) {
    glGetActiveAttrib(p, i, n, len, size, type, name);
}
void uniform(GLuint p, GLuint i, GLsizei n, GLsizei* len, GLint* size, GLenum* type, GLchar* name) {
    glGetActiveUniform(p, i, n, len, size, type, name);
}
GLint attributeLocation(GLuint p, const GLchar* name) {
    return glGetAttribLocation(p, name);
}
GLint uniformLocation(GLuint p, const GLchar* name) {
    return glGetUniformLocation(p, name);
}

} // namespace

void ShaderProgram::link(const ShaderSource& vertex, const ShaderSource& fragment) {
    locations_.clear();
    glName_ = glCreateProgram();
    glAttachShader(glName_, vertex.glName());
    glAttachShader(glName_, fragment.glName());
    glLinkProgram(glName_);
    GLint status = GL_FALSE;
    glGetProgramiv(glName_, GL_LINK_STATUS, &status);
    // A source that failed has said so already; its program fails quietly.
    const bool sourcesCompiled = vertex.compiled() && fragment.compiled();
    if (status != GL_TRUE && sourcesCompiled) {
        char log[1024] = {};
        glGetProgramInfoLog(glName_, sizeof log - 1, nullptr, log);
        std::printf("%s\n", log);
        std::printf("kestrava: %s and %s did not link; the draws that need them are skipped\n",
                    vertex.path().c_str(), fragment.path().c_str());
    }
    usable_ = status == GL_TRUE && sourcesCompiled;
    // Uniforms second: a uniform overwrites an attribute of the same name.
    recordActive(glName_, GL_ACTIVE_ATTRIBUTES, GL_ACTIVE_ATTRIBUTE_MAX_LENGTH, attribute,
                 attributeLocation, locations_);
    recordActive(glName_, GL_ACTIVE_UNIFORMS, GL_ACTIVE_UNIFORM_MAX_LENGTH, uniform,
                 uniformLocation, locations_);

    meshInputs_ = MeshDrawInputs{};
    meshInputs_.cubeTex = location("cubeTex");
    meshInputs_.position2 = location("position2");
    meshInputs_.normal2 = location("normal2");
    meshInputs_.percent = location("percent");
    meshInputs_.instanceId = location("instanceId");
    meshInputs_.instanceTransMats = location("instanceTransMats");
    skyInputs_.cubeTex0 = location("cubeTex0");
    skyInputs_.cubeTex1 = location("cubeTex1");
    skyInputs_.transition = location("transition");
}

int ShaderProgram::location(const std::string& name) const {
    auto it = locations_.find(name);
    return it == locations_.end() ? -1 : it->second;
}

void ShaderProgram::setFloat(const std::string& name, float value) const {
    if (const int where = location(name); where != -1) {
        glUniform1f(where, value);
    }
}

void ShaderProgram::setInt(const std::string& name, int value) const {
    if (const int where = location(name); where != -1) {
        glUniform1i(where, value);
    }
}

void ShaderProgram::setVec4(const std::string& name, float x, float y, float z, float w) const {
    if (const int where = location(name); where != -1) {
        glUniform4f(where, x, y, z, w);
    }
}

} // namespace kestrava
