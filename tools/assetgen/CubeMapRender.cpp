// Cube-map rendering over worker threads pulling rows from one counter.
#include "tools/assetgen/CubeMapRender.h"

#include <atomic>
#include <thread>
#include <vector>

namespace kestrava::assetgen {

CubeImages renderCubeMap(SkyFunction sky, int size, uint32_t ditherSalt) {
    CubeImages faces;
    for (Image& f : faces) {
        f = Image(size, size, false);
    }
    std::atomic<int> nextRow{0};
    const int totalRows = kCubeFaces * size;
    auto work = [&] {
        for (int row = nextRow++; row < totalRows; row = nextRow++) {
            int face = row / size, j = row % size;
            Image& img = faces[static_cast<size_t>(face)];
            for (int i = 0; i < size; ++i) {
                V3 d = normalize(cubeFaceDirection(face, (i + 0.5) / size, (j + 0.5) / size));
                img.at(i, j) = packPixel(sky(d), 1.0,
                                         ditherAt(i, j, ditherSalt + static_cast<uint32_t>(face)));
            }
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
    return faces;
}

} // namespace kestrava::assetgen
