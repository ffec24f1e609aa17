// A growable array of plain values for the OBJ parser's lists, on malloc.
// Not a std::vector: extend leaves its values unset (the parser writes every
// one straight away, and a vector would zero them first), no constructors
// run, and growth is realloc, which may grow the block in place.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

namespace kestrava {

template <typename T> class PlainArray {
    static_assert(std::is_trivially_copyable_v<T>);

  public:
    PlainArray() = default;
    PlainArray(const PlainArray&) = delete;
    PlainArray& operator=(const PlainArray&) = delete;
    PlainArray(PlainArray&& other) noexcept { swap(other); }
    PlainArray& operator=(PlainArray&& other) noexcept {
        PlainArray(std::move(other)).swap(*this);
        return *this;
    }
    ~PlainArray() { std::free(data_); }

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
    void swap(PlainArray& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

    void grow(std::size_t minimum) {
        const std::size_t capacity = std::max({minimum, 2 * capacity_, std::size_t{64}});
        if (capacity > static_cast<std::size_t>(-1) / sizeof(T)) {
            throw std::bad_alloc();
        }
        void* block = std::realloc(data_, capacity * sizeof(T));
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
