// libFuzzer target for the cache decoder: any bytes are either refused or
// yield records whose sizes add up exactly to the input, and whose every
// float can be read (the sanitizer catches a view past the end).
#include "mesh/MaxInstances.h"
#include "mesh/MeshCacheFormat.h"
#include "mesh/VertexArrays.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::vector<kestrava::CachedGroup> groups;
    static kestrava::VertexScratch scratch;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!kestrava::decodeMeshCache(bytes, groups)) {
        if (!groups.empty()) {
            std::abort();
        }
        return 0;
    }
    std::size_t total = 8;
    for (const kestrava::CachedGroup& g : groups) {
        if (g.cornerCount % 3 != 0) {
            std::abort();
        }
        total += kestrava::kCacheGroupFixedBytes + 32 * std::size_t{g.cornerCount};
        // Both replication paths, as readCache runs them before uploading.
        for (int copies : {1, kestrava::kMaxInstances}) {
            const kestrava::VertexArrays a = kestrava::makeCacheVertexArrays(g, copies, scratch);
            if (a.positions.size() != 3 * std::size_t{g.cornerCount} * std::size_t(copies) ||
                a.instanceIds.size() != std::size_t{g.cornerCount} * std::size_t(copies)) {
                std::abort();
            }
        }
    }
    if (total != size) {
        std::abort();
    }
    return 0;
}
