// Allocation of shared float arrays; memory is never touched here, the caller
// fills it.
#include "mesh/SharedFloats.h"

namespace kestrava {

SharedFloats SharedFloats::allocate(std::size_t count) {
    SharedFloats result;
    result.size_ = count;
    // Left unset, not zeroed: the loaders write every float straight away.
    result.data_ = std::make_shared_for_overwrite<float[]>(count);
    return result;
}

} // namespace kestrava
