// Allocation of shared float arrays; memory is never touched here, the caller
// fills it.
#include "mesh/SharedFloats.h"

#include "mesh/LargeAllocation.h"

#include <new>

namespace kestrava {

namespace {

struct FreeDeleter {
    void operator()(float* p) const { std::free(p); }
};

} // namespace

SharedFloats SharedFloats::allocate(std::size_t count) {
    SharedFloats result;
    result.size_ = count;
    result.data_ = std::shared_ptr<float[]>(
        static_cast<float*>(LargeAllocator<float>().allocate(count)), FreeDeleter{});
    return result;
}

} // namespace kestrava
