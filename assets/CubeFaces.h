// The six face images of a cube map: decoded from PNG files side by side on
// threads (each decode has its own cairo surface), then made complete. A face
// that is missing, does not decode, or is not square at the size of the
// others is replaced by a plain face in the mean colour of those that loaded,
// so one bad file leaves the sky and its reflections standing. No GL here.
#pragma once

#include "assets/PngImage.h"

#include <array>
#include <string>
#include <vector>

namespace kestrava {

struct CubeFaces {
    std::array<PngImage, 6> images;
    // The faces' common size in pixels; 0 when no face loaded.
    int size = 0;
    // size x size premultiplied BGRA pixels in the mean colour, for faces
    // that need it; empty when every face loaded or none did.
    std::vector<unsigned char> fill;

    // The pixels face i uploads with: its own or the fill; null when none loaded.
    const unsigned char* pixels(std::size_t i) const;
    bool usesFill(std::size_t i) const;
};

CubeFaces decodeCubeFaces(const std::array<std::string, 6>& paths);

} // namespace kestrava
