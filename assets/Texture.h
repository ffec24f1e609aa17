// One record for every GL texture the game owns: 2D textures decoded from PNG
// files and cube maps from six PNG faces. Decoding goes through cairo; images reach GL in
// their own colours (cairo's BGRA bytes declared as such), premultiplied.
// The record never deletes its GL texture on its own: release does.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

namespace kestrava {

class PngImage;
struct CubeFaces;

class Texture {
  public:
    static constexpr int kReflectionFaceSize = 64;

    Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // directory + fileName as a 2D texture, clamped, linear, with mipmaps.
    // A missing or undecodable file gives a 0 by 0 texture; always true.
    bool loadPng(const std::string& directory, const std::string& fileName);
    // The same from PNG bytes in memory (the file loader's back end).
    bool loadPngBytes(std::span<const unsigned char> bytes, const std::string& name);
    // dataDirectory + baseName + "_positive_x" + extension, and the other five
    // faces, into one cube map, decoded side by side. A face that is missing
    // or does not match the others is filled with their mean colour, so the
    // map stays complete; with no face at all it is 0 by 0. A second cube
    // map of faces at most kReflectionFaceSize pixels goes with it. Always
    // true.
    bool loadCubeMap(const std::string& baseName, const std::string& extension,
                     const std::string& dataDirectory = "data/");
    // The six face file names of a cube map, in loading order, and the same
    // below a data directory.
    static std::array<std::string, 6> cubeMapFileNames(const std::string& baseName,
                                                       const std::string& extension);
    static std::array<std::string, 6> cubeMapPaths(const std::string& baseName,
                                                   const std::string& extension,
                                                   const std::string& dataDirectory);
    // Faces decoded elsewhere (CubeFaces.h) into a new cube map and its small
    // copy: loadCubeMap's second half, for maps decoded off the GL's thread.
    void uploadCubeMap(const CubeFaces& faces);
    // The same in parts, one a call: the storage, each face, the small copy.
    // `part` starts at 0 and is moved on by each call; the map keeps GL name
    // 0, and lookups see none, until the call that finishes it returns true.
    // A frame can take one part: the whole map at once held one up for 8 to
    // 20 ms.
    bool uploadCubeMapPart(const CubeFaces& faces, int& part);
    // The name lookups find; a cube map still decoding has its name first.
    void setName(std::string name) { name_ = std::move(name); }
    // Deletes the GL texture; the record can be loaded or created again.
    void release();

    std::uint32_t glName() const { return glName_; }
    // A cube map's faces made small (FaceShrink.h), for mirrors on meshes
    // that cover few pixels; any other texture answers its own name.
    std::uint32_t reflectionGlName() const {
        return reflectionName_ != 0 ? reflectionName_ : glName_;
    }
    float width() const { return width_; }
    float height() const { return height_; }
    bool isValid() const { return valid_; }
    std::string name() const { return name_; }

  private:
    bool loadImage(const PngImage& image, const std::string& name);

    float width_ = 0.0f;
    float height_ = 0.0f;
    bool valid_ = false;
    std::uint32_t glName_ = 0;
    std::uint32_t reflectionName_ = 0;
    // A cube map's name while its parts go up.
    std::uint32_t partialName_ = 0;
    std::string name_;
};

} // namespace kestrava
