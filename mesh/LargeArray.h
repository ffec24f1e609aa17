// A growable array of plain values for the OBJ parser's lists. Once past
// 2 MiB its block is mapped on huge pages and grows by moving the mapping, so
// growth copies nothing and never touches fresh pages twice. Not a
// std::vector: no constructors run and values move as bytes.
#pragma once

#include "mesh/LargeAllocation.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace kestrava {

template <typename T> class LargeArray {
    static_assert(std::is_trivially_copyable_v<T>);

  public:
    LargeArray() = default;
    LargeArray(const LargeArray&) = delete;
    LargeArray& operator=(const LargeArray&) = delete;
    LargeArray(LargeArray&& other) noexcept { swap(other); }
    LargeArray& operator=(LargeArray&& other) noexcept {
        LargeArray(std::move(other)).swap(*this);
        return *this;
    }
    ~LargeArray() { releaseLarge(data_, capacity_ * sizeof(T)); }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }

    // Keeps the block for the next fill.
    void clear() { size_ = 0; }
    // Drops the values from n on; never grows.
    void truncate(std::size_t n) { size_ = std::min(size_, n); }

    void push_back(const T& value) {
        if (size_ == capacity_) {
            grow(size_ + 1);
        }
        data_[size_++] = value;
    }

    // Room for n more values at the end, left unset: the caller writes them.
    T* extend(std::size_t n) {
        if (capacity_ - size_ < n) {
            grow(size_ + n);
        }
        T* out = data_ + size_;
        size_ += n;
        return out;
    }

  private:
    void swap(LargeArray& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

    void grow(std::size_t minimum) {
        const std::size_t capacity = std::max({minimum, 2 * capacity_, std::size_t{64}});
        if (capacity > static_cast<std::size_t>(-1) / sizeof(T)) {
            throw std::bad_alloc();
        }
        void* block =
            growLarge(data_, capacity_ * sizeof(T), size_ * sizeof(T), capacity * sizeof(T));
        if (block == nullptr) {
            throw std::bad_alloc();
        }
        data_ = static_cast<T*>(block);
        capacity_ = capacity;
    }

    T* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace kestrava
