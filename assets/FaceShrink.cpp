// Block means in integers, rounded to nearest, channel by channel.
#include "assets/FaceShrink.h"

#include <cstddef>
#include <cstdint>

namespace kestrava {

int shrunkFaceSize(int size, int limit) {
    if (size <= 0 || limit <= 0) {
        return 0;
    }
    int factor = 1;
    // Tries factors upwards, so the first that fits gives the largest side. For size 100 and limit
    // 35, 3 leaves a remainder and 4 gives 25. It ends at factor == size at the latest, with side
    // 1.
    while (size / factor > limit || size % factor != 0) {
        ++factor;
    }
    return size / factor;
}

std::vector<unsigned char> shrinkFace(const unsigned char* pixels, int size, int smallSize) {
    if (pixels == nullptr || size <= 0 || smallSize <= 0 || size % smallSize != 0) {
        return {};
    }
    const auto n = static_cast<std::size_t>(size);
    const auto m = static_cast<std::size_t>(smallSize);
    const std::size_t block = n / m;
    const std::size_t area = block * block;
    std::vector<unsigned char> out(m * m * 4);
    // One row of blocks is summed at a time, four channels a block; 32 bits hold the sums for
    // blocks up to 4104 pixels a side.
    std::vector<std::uint32_t> sums(m * 4);
    for (std::size_t by = 0; by < m; ++by) {
        sums.assign(sums.size(), 0);
        for (std::size_t y = by * block; y < (by + 1) * block; ++y) {
            const unsigned char* row = pixels + y * n * 4;
            for (std::size_t x = 0; x < n; ++x) {
                std::uint32_t* sum = &sums[(x / block) * 4];
                for (std::size_t c = 0; c < 4; ++c) {
                    sum[c] += row[x * 4 + c];
                }
            }
        }
        for (std::size_t i = 0; i < sums.size(); ++i) {
            // Adding half the area rounds to nearest: a sum of 11 over 4 pixels gives 13 / 4 = 3,
            // not 2.
            out[by * m * 4 + i] = static_cast<unsigned char>((sums[i] + area / 2) / area);
        }
    }
    return out;
}

} // namespace kestrava
