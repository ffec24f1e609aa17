// Texture loading on the GL. cairo hands over
// premultiplied B, G, R, A bytes; they go to GL declared as GL_BGRA, so every
// texture shows the colours of its file and the HUD's premultiplied blend
// still holds. Errors are not queried: a bad file is a 0 by 0 texture.
#include "assets/Texture.h"

#include "assets/CubeFaces.h"
#include "assets/PngImage.h"

#include <GL/glew.h>

#include <GL/glu.h>

#include <array>

namespace kestrava {

namespace {

// Level 0 of one 2D texture or cube face. An empty image becomes a 0 by 0
// level with no pixel pointer, which the GL accepts without an error.
void uploadLevel0(GLenum target, const PngImage& image) {
    glTexImage2D(target, 0, 4, image.width(), image.height(), 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 image.pixels());
}

std::uint32_t generateTextureName() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    return texture;
}

struct CubeFace {
    const char* suffix;
    GLenum target;
};

// Loading order of the faces; the GL targets are not in enum order.
constexpr std::array<CubeFace, 6> kCubeFaces = {{
    {"_positive_x", GL_TEXTURE_CUBE_MAP_POSITIVE_X},
    {"_positive_y", GL_TEXTURE_CUBE_MAP_POSITIVE_Y},
    {"_positive_z", GL_TEXTURE_CUBE_MAP_POSITIVE_Z},
    {"_negative_x", GL_TEXTURE_CUBE_MAP_NEGATIVE_X},
    {"_negative_y", GL_TEXTURE_CUBE_MAP_NEGATIVE_Y},
    {"_negative_z", GL_TEXTURE_CUBE_MAP_NEGATIVE_Z},
}};

void setCubeMapSampling() {
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
}

// The small faces' cube map; 0 when the faces are no larger already.
std::uint32_t uploadReflectionMap(const CubeFaces& faces) {
    if (faces.smallSize <= 0) {
        return 0;
    }
    const std::uint32_t name = generateTextureName();
    glBindTexture(GL_TEXTURE_CUBE_MAP, name);
    setCubeMapSampling();
    for (std::size_t i = 0; i < kCubeFaces.size(); ++i) {
        const std::vector<unsigned char>& pixels = faces.small[i];
        glTexImage2D(kCubeFaces[i].target, 0, 4, faces.smallSize, faces.smallSize, 0, GL_BGRA,
                     GL_UNSIGNED_BYTE, pixels.empty() ? nullptr : pixels.data());
    }
    return name;
}

} // namespace

bool Texture::loadPng(const std::string& directory, const std::string& fileName) {
    return loadImage(PngImage::decodeFile(directory + fileName), fileName);
}

bool Texture::loadPngBytes(std::span<const unsigned char> bytes, const std::string& name) {
    return loadImage(PngImage::decode(bytes), name);
}

bool Texture::loadImage(const PngImage& image, const std::string& name) {
    width_ = static_cast<float>(image.width());
    height_ = static_cast<float>(image.height());
    glEnable(GL_TEXTURE_2D);
    glName_ = generateTextureName();
    glBindTexture(GL_TEXTURE_2D, glName_);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // State of the active texture unit, not of this texture: the fixed-function
    // HUD and text draws rely on it staying in force after loading.
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
    uploadLevel0(GL_TEXTURE_2D, image);
    // GLU rescales a non-power-of-two image and reloads level 0 with it. A 0
    // by 0 image would only leave GLU's refusal behind, so it is skipped.
    if (image.pixels() != nullptr) {
        gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, image.width(), image.height(), GL_BGRA,
                          GL_UNSIGNED_BYTE, image.pixels());
    }
    name_ = name;
    valid_ = true;
    return true;
}

std::array<std::string, 6> Texture::cubeMapFileNames(const std::string& baseName,
                                                     const std::string& extension) {
    std::array<std::string, 6> names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        names[i] = baseName + kCubeFaces[i].suffix + extension;
    }
    return names;
}

std::array<std::string, 6> Texture::cubeMapPaths(const std::string& baseName,
                                                 const std::string& extension,
                                                 const std::string& dataDirectory) {
    std::array<std::string, 6> paths = cubeMapFileNames(baseName, extension);
    for (std::string& path : paths) {
        path = dataDirectory + path;
    }
    return paths;
}

bool Texture::loadCubeMap(const std::string& baseName, const std::string& extension,
                          const std::string& dataDirectory) {
    uploadCubeMap(
        decodeCubeFaces(cubeMapPaths(baseName, extension, dataDirectory), kReflectionFaceSize));
    name_ = baseName;
    return true;
}

void Texture::uploadCubeMap(const CubeFaces& faces) {
    int part = 0;
    while (!uploadCubeMapPart(faces, part)) {
    }
}

bool Texture::uploadCubeMapPart(const CubeFaces& faces, int& part) {
    // Storage for the whole cube at once: face by face, llvmpipe would
    // copy the six faces into one block again at the first draw.
    const bool storage = faces.size > 0 && GLEW_ARB_texture_storage;
    constexpr int kLastFace = static_cast<int>(kCubeFaces.size());
    if (part <= 0) {
        partialName_ = generateTextureName();
        glEnable(GL_TEXTURE_CUBE_MAP);
        glBindTexture(GL_TEXTURE_CUBE_MAP, partialName_);
        setCubeMapSampling();
        if (storage) {
            glTexStorage2D(GL_TEXTURE_CUBE_MAP, 1, GL_RGBA8, faces.size, faces.size);
        }
        part = 1;
        return false;
    }
    glBindTexture(GL_TEXTURE_CUBE_MAP, partialName_);
    if (part <= kLastFace) {
        const auto i = static_cast<std::size_t>(part - 1);
        if (storage) {
            glTexSubImage2D(kCubeFaces[i].target, 0, 0, 0, faces.size, faces.size, GL_BGRA,
                            GL_UNSIGNED_BYTE, faces.pixels(i));
        } else {
            const GLsizei size = faces.pixels(i) != nullptr ? faces.size : 0;
            glTexImage2D(kCubeFaces[i].target, 0, 4, size, size, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                         faces.pixels(i));
        }
        ++part;
        return false;
    }
    reflectionName_ = uploadReflectionMap(faces);
    glBindTexture(GL_TEXTURE_CUBE_MAP, partialName_);
    glName_ = partialName_;
    partialName_ = 0;
    width_ = height_ = static_cast<float>(faces.size);
    valid_ = true;
    return true;
}

void Texture::release() {
    const GLuint textures[3] = {glName_, reflectionName_, partialName_};
    glDeleteTextures(3, textures);
    reflectionName_ = 0;
    partialName_ = 0;
    valid_ = false;
}

} // namespace kestrava
