// Corners compared bit for bit: two corners that differ in any float (even
// -0 and 0) stay apart, so drawing by index shows exactly what the full list
// shows.
#include "mesh/SharedCorners.h"

#include "math/Fnv1a.h"

#include <array>
#include <cstring>
#include <unordered_map>

namespace kestrava {

namespace {

using CornerBits = std::array<std::uint32_t, 8>;

// Only picks the bucket: the map then compares all eight words as integers, so a hash collision
// cannot merge two different corners.
struct CornerHash {
    std::size_t operator()(const CornerBits& c) const {
        std::uint64_t h = fnv1a::kOffset;
        for (std::uint32_t word : c) {
            h = fnv1a::step(h, word);
        }
        return static_cast<std::size_t>(h);
    }
};

CornerBits bitsOf(std::span<const float> positions, std::span<const float> normals,
                  std::span<const float> texCoords, std::size_t corner) {
    // Corner 2, for example, takes floats 6 to 8 of positions and normals and 4 and 5 of the
    // texture coordinates. They are copied out as raw bits because a float comparison would call
    // -0 and 0 equal.
    float floats[8] = {positions[3 * corner], positions[3 * corner + 1], positions[3 * corner + 2],
                       normals[3 * corner],   normals[3 * corner + 1],   normals[3 * corner + 2],
                       texCoords[2 * corner], texCoords[2 * corner + 1]};
    CornerBits bits;
    std::memcpy(bits.data(), floats, sizeof floats);
    return bits;
}

} // namespace

std::vector<std::uint32_t> sharedCornerIndices(std::span<const float> positions,
                                               std::span<const float> normals,
                                               std::span<const float> texCoords,
                                               std::size_t cornerCount, int copies) {
    const auto k = static_cast<std::size_t>(copies);
    // The last limit keeps every index below within 32 bits.
    if (copies < 1 || cornerCount == 0 || positions.size() < 3 * cornerCount * k ||
        normals.size() < 3 * cornerCount * k || texCoords.size() < 2 * cornerCount * k ||
        cornerCount * k > UINT32_MAX) {
        return {};
    }
    // Copies are laid out alike, so the first copy's map serves them all.
    std::vector<std::uint32_t> first(cornerCount);
    std::unordered_map<CornerBits, std::uint32_t, CornerHash> seen;
    seen.reserve(cornerCount);
    for (std::size_t i = 0; i < cornerCount; ++i) {
        // An entry already there is left alone, so each corner gets the lowest slot with its bits
        // and a new corner gets its own. Corners A B A C give 0 1 0 3.
        const auto [at, added] = seen.try_emplace(bitsOf(positions, normals, texCoords, i),
                                                  static_cast<std::uint32_t>(i));
        first[i] = at->second;
    }
    std::vector<std::uint32_t> indices(cornerCount * k);
    for (std::size_t c = 0; c < k; ++c) {
        // Indices stay inside their own copy, as each copy has its own instance numbers: with four
        // corners, 0 1 0 3 becomes 4 5 4 7 in the second copy.
        const auto base = static_cast<std::uint32_t>(c * cornerCount);
        for (std::size_t i = 0; i < cornerCount; ++i) {
            indices[c * cornerCount + i] = base + first[i];
        }
    }
    return indices;
}

bool cornersShareAlike(std::span<const std::uint32_t> firstCorners,
                       std::span<const float> positions, std::span<const float> normals) {
    const std::size_t n = firstCorners.size();
    if (n == 0 || positions.size() < 3 * n || normals.size() < 3 * n) {
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t f = firstCorners[i];
        // The range test must come first, since the comparisons read at f. Texture coordinates are
        // not looked at here, and one mismatch rejects the whole map.
        if (f >= n || std::memcmp(&positions[3 * f], &positions[3 * i], 3 * sizeof(float)) != 0 ||
            std::memcmp(&normals[3 * f], &normals[3 * i], 3 * sizeof(float)) != 0) {
            return false;
        }
    }
    return true;
}

} // namespace kestrava
