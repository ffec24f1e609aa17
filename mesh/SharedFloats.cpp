// Allocation of shared float arrays; large ones ask for transparent huge pages.
// Memory is never touched here: the caller fills it.
#include "mesh/SharedFloats.h"

#include <cstdlib>
#include <sys/mman.h>

namespace kestrava {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

struct FreeDeleter {
    void operator()(float* p) const { std::free(p); }
};

} // namespace

SharedFloats SharedFloats::allocate(std::size_t count) {
    SharedFloats result;
    result.size_ = count;
    const std::size_t bytes = count * sizeof(float);
    if (bytes >= kHugePage) {
        // Rounded up to whole huge pages so that aligned_alloc accepts it.
        const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        if (void* raw = std::aligned_alloc(kHugePage, rounded)) {
            // Only advice: without huge pages the array works the same, slower.
            madvise(raw, rounded, MADV_HUGEPAGE);
            result.data_ = std::shared_ptr<float[]>(static_cast<float*>(raw), FreeDeleter{});
            return result;
        }
    }
    result.data_ = std::shared_ptr<float[]>(new float[count]);
    return result;
}

} // namespace kestrava
