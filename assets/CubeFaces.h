// The six face images of a cube map: decoded from PNG files (side by side on
// threads, each decode with its own cairo surface, or one after another),
// then made complete. A face
// that is missing, does not decode, or is not square at the size of the
// others is replaced by a plain face in the mean colour of those that loaded,
// so one bad file leaves the sky and its reflections standing. The small
// copies reflections use are made here too, off the GL's thread. No GL here.
#pragma once

#include "assets/PngImage.h"

#include <array>
#include <stop_token>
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
    // The faces made small for reflections (FaceShrink.h), smallSize a
    // side; 0 and empty when the faces are that small already.
    int smallSize = 0;
    std::array<std::vector<unsigned char>, 6> small;

    // The pixels face i uploads with: its own or the fill; null when none loaded.
    const unsigned char* pixels(std::size_t i) const;
    bool usesFill(std::size_t i) const;
};

// Side by side, one thread a face, when the caller waits for the result;
// one after another on the calling thread when it is background work that
// should leave the other core to the game.
enum class DecodeThreads { OneEach, Caller };

// smallLimit: the largest side of the small faces. One after another, a
// stop request ends the decode at once (no further file is read) with faces
// unfit for use: the caller drops them. Throws nothing: where six threads
// cannot be made the faces are decoded on the calling thread, and a face
// that runs out of memory is filled.
CubeFaces decodeCubeFaces(const std::array<std::string, 6>& paths, int smallLimit,
                          DecodeThreads threads = DecodeThreads::OneEach,
                          std::stop_token stop = {});

} // namespace kestrava
