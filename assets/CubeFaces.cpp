// Decoding a cube map's faces on threads and filling the ones that failed.
// Six threads on two cores: decoding is mostly inflating, and the faces of a
// 1024-pixel sky take a few times as long one after another as side by side.
// Nothing here lets an exception out: a face without the memory to decode
// is filled, a thread that cannot be made leaves its face to the caller, and
// without memory for the fill or the small faces no face is kept.
#include "assets/CubeFaces.h"

#include "assets/FaceShrink.h"

#include <cstdint>
#include <new>
#include <system_error>
#include <thread>

namespace kestrava {

namespace {

bool fits(const PngImage& image, int size) {
    return image.pixels() != nullptr && image.width() == size && image.height() == size;
}

// Every 7th pixel of every face that fits: enough for a plain colour.
std::array<unsigned char, 4> meanColour(const CubeFaces& faces) {
    std::array<std::uint64_t, 4> sum{};
    std::uint64_t count = 0;
    for (const PngImage& image : faces.images) {
        if (!fits(image, faces.size)) {
            continue;
        }
        const std::size_t pixels = static_cast<std::size_t>(faces.size) * faces.size;
        for (std::size_t p = 0; p < pixels; p += 7) {
            for (std::size_t c = 0; c < 4; ++c) {
                sum[c] += image.pixels()[p * 4 + c];
            }
            ++count;
        }
    }
    std::array<unsigned char, 4> mean{};
    for (std::size_t c = 0; c < 4; ++c) {
        mean[c] = static_cast<unsigned char>(count > 0 ? sum[c] / count : 0);
    }
    return mean;
}

// A face too large for the memory there is counts as one that did not
// decode.
PngImage decodeFace(const std::string& path, const std::stop_token& stop) {
    try {
        return PngImage::decodeFile(path, stop);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

// The fill and the small faces, once the faces' size is known.
void complete(CubeFaces& faces, int smallLimit) {
    bool anyMissing = false;
    for (std::size_t i = 0; i < faces.images.size(); ++i) {
        anyMissing = anyMissing || faces.usesFill(i);
    }
    if (faces.size > 0 && anyMissing) {
        const std::array<unsigned char, 4> mean = meanColour(faces);
        faces.fill.resize(static_cast<std::size_t>(faces.size) * faces.size * 4);
        for (std::size_t p = 0; p < faces.fill.size(); p += 4) {
            for (std::size_t c = 0; c < 4; ++c) {
                faces.fill[p + c] = mean[c];
            }
        }
    }
    const int small = shrunkFaceSize(faces.size, smallLimit);
    if (small > 0 && small < faces.size) {
        faces.smallSize = small;
        for (std::size_t i = 0; i < faces.small.size(); ++i) {
            faces.small[i] = shrinkFace(faces.pixels(i), faces.size, small);
        }
    }
}

} // namespace

const unsigned char* CubeFaces::pixels(std::size_t i) const {
    return usesFill(i) ? (fill.empty() ? nullptr : fill.data()) : images[i].pixels();
}

bool CubeFaces::usesFill(std::size_t i) const {
    return !fits(images[i], size);
}

CubeFaces decodeCubeFaces(const std::array<std::string, 6>& paths, int smallLimit,
                          DecodeThreads threads, std::stop_token stop) {
    CubeFaces faces;
    if (threads == DecodeThreads::Caller) {
        // Checked before each file too: a stopped decode reads no more.
        for (std::size_t i = 0; i < paths.size() && !stop.stop_requested(); ++i) {
            faces.images[i] = decodeFace(paths[i], stop);
        }
        if (stop.stop_requested()) {
            return faces;
        }
    } else {
        std::array<std::jthread, 6> decoders;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            try {
                decoders[i] = std::jthread(
                    [&faces, &paths, i] { faces.images[i] = decodeFace(paths[i], {}); });
            } catch (const std::system_error&) {
                faces.images[i] = decodeFace(paths[i], {});
            }
        }
    }
    for (const PngImage& image : faces.images) {
        if (image.pixels() != nullptr && image.width() == image.height()) {
            faces.size = image.width();
            break;
        }
    }
    try {
        complete(faces, smallLimit);
    } catch (const std::bad_alloc&) {
        // A face without its fill would upload from nowhere.
        return {};
    }
    return faces;
}

} // namespace kestrava
