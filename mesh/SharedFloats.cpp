// Allocation of shared float arrays; memory is never touched here, the caller
// fills it.
#include "mesh/SharedFloats.h"

#include "mesh/LargeAllocation.h"

#include <new>

namespace kestrava {

namespace {

struct LargeDeleter {
    std::size_t count = 0;
    void operator()(float* p) const { LargeAllocator<float>().deallocate(p, count); }
};

} // namespace

SharedFloats SharedFloats::allocate(std::size_t count) {
    SharedFloats result;
    result.size_ = count;
    result.data_ = std::shared_ptr<float[]>(
        static_cast<float*>(LargeAllocator<float>().allocate(count)), LargeDeleter{count});
    return result;
}

} // namespace kestrava
