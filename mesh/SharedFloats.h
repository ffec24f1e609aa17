// A float array handed around by handle: copies of a group share it, as they
// share their GPU buffer names. Allocation leaves the floats unset because the
// loaders write every one of them straight away; nothing here frees it early.
#pragma once

#include <cstddef>
#include <memory>
#include <span>

namespace kestrava {

class SharedFloats {
  public:
    SharedFloats() = default;

    // The floats left unset; throws std::bad_alloc when out of memory.
    static SharedFloats allocate(std::size_t count);

    float* data() { return data_.get(); }
    const float* data() const { return data_.get(); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::span<float> span() { return {data_.get(), size_}; }
    std::span<const float> span() const { return {data_.get(), size_}; }

  private:
    std::shared_ptr<float[]> data_;
    std::size_t size_ = 0;
};

} // namespace kestrava
