// Cube-map rendering over worker threads pulling rows from one counter, in
// two passes. The first takes one sample at each texel's centre. The second
// looks at each texel beside its neighbours: where they differ, an edge (a
// stone, a cloud's rim, the skyline) crosses it, and the texel becomes the
// mean of five samples, its centre and four on a rotated grid; one sample
// there would turn the edge into stair steps. Where they agree the sky is
// smooth at this scale and the centre already is the texel's mean, so most
// of a sky costs one sample instead of five.
#include "tools/assetgen/CubeMapRender.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

namespace kestrava::assetgen {

namespace {

// Offsets within a texel, in texels, of the rotated 2 by 2 grid: no two share
// a row or a column, so near-horizontal and near-vertical edges get four
// levels instead of two.
constexpr double kSamples[4][2] = {{0.375, 0.125}, {0.875, 0.375}, {0.625, 0.875}, {0.125, 0.625}};

// Neighbours further apart than this, in 8-bit levels of any channel, mark
// an edge. Above the dither's one level, below what a stair step shows.
constexpr int kEdgeLevels = 3;

V3 sampleAt(SkyFunction sky, int face, double s, double t, int size) {
    return sky(normalize(cubeFaceDirection(face, s / size, t / size)));
}

V3 supersampled(SkyFunction sky, int face, int i, int j, int size) {
    V3 sum = sampleAt(sky, face, i + 0.5, j + 0.5, size);
    for (const auto& o : kSamples) {
        sum = sum + sampleAt(sky, face, i + o[0], j + o[1], size);
    }
    return sum * 0.2;
}

int channelGap(uint32_t a, uint32_t b) {
    int gap = 0;
    for (int shift : {0, 8, 16}) {
        gap = std::max(gap, std::abs(static_cast<int>((a >> shift) & 0xFFu) -
                                     static_cast<int>((b >> shift) & 0xFFu)));
    }
    return gap;
}

bool crossedByEdge(const Image& centres, int i, int j) {
    const uint32_t here = centres.at(i, j);
    const int size = centres.width;
    return (i > 0 && channelGap(here, centres.at(i - 1, j)) > kEdgeLevels) ||
           (i + 1 < size && channelGap(here, centres.at(i + 1, j)) > kEdgeLevels) ||
           (j > 0 && channelGap(here, centres.at(i, j - 1)) > kEdgeLevels) ||
           (j + 1 < size && channelGap(here, centres.at(i, j + 1)) > kEdgeLevels);
}

// Runs rowJob(face, row) for every row of every face on a few threads.
template <typename RowJob> void forEachRow(int size, const RowJob& rowJob) {
    std::atomic<int> nextRow{0};
    const int totalRows = kCubeFaces * size;
    auto work = [&] {
        for (int row = nextRow++; row < totalRows; row = nextRow++) {
            rowJob(row / size, row % size);
        }
    };
    unsigned threads = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) {
        pool.emplace_back(work);
    }
    work();
    for (std::thread& t : pool) {
        t.join();
    }
}

} // namespace

CubeImages renderCubeMap(SkyFunction sky, int size, uint32_t ditherSalt) {
    CubeImages centres;
    for (Image& f : centres) {
        f = Image(size, size, false);
    }
    auto dither = [ditherSalt](int face, int i, int j) {
        return ditherAt(i, j, ditherSalt + static_cast<uint32_t>(face));
    };
    forEachRow(size, [&](int face, int j) {
        Image& img = centres[static_cast<size_t>(face)];
        for (int i = 0; i < size; ++i) {
            img.at(i, j) =
                packPixel(sampleAt(sky, face, i + 0.5, j + 0.5, size), 1.0, dither(face, i, j));
        }
    });
    // Edges are found in the centres and written to a copy, so no thread
    // reads a texel another has already refined.
    CubeImages faces = centres;
    forEachRow(size, [&](int face, int j) {
        const Image& from = centres[static_cast<size_t>(face)];
        Image& img = faces[static_cast<size_t>(face)];
        for (int i = 0; i < size; ++i) {
            if (crossedByEdge(from, i, j)) {
                img.at(i, j) =
                    packPixel(supersampled(sky, face, i, j, size), 1.0, dither(face, i, j));
            }
        }
    });
    return faces;
}

} // namespace kestrava::assetgen
