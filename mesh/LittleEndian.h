// Fixed-size little-endian fields of the mesh cache: read from raw bytes and
// appended to a byte string. Bounds are the caller's business: the readers
// take a pointer, not a span, and never check, so the cache reader validates
// every length before it calls one.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace kestrava::le {

inline std::uint32_t loadU32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
           std::uint32_t{b[3]} << 24;
}

inline std::uint64_t loadU64(const char* p) {
    return std::uint64_t{loadU32(p)} | std::uint64_t{loadU32(p + 4)} << 32;
}

inline float loadF32(const char* p) {
    return std::bit_cast<float>(loadU32(p));
}
inline double loadF64(const char* p) {
    return std::bit_cast<double>(loadU64(p));
}

// Bulk copy of float32 fields; a plain copy on little-endian hosts.
inline void loadF32s(float* out, const char* p, std::size_t count) {
    if constexpr (std::endian::native == std::endian::little) {
        if (count != 0) {
            std::memcpy(out, p, count * sizeof(float));
        }
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            out[i] = loadF32(p + 4 * i);
        }
    }
}

inline void appendU32(std::string& out, std::uint32_t v) {
    const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
    out.append(b, 4);
}

inline void appendF32(std::string& out, float v) {
    appendU32(out, std::bit_cast<std::uint32_t>(v));
}

inline void appendU64(std::string& out, std::uint64_t v) {
    appendU32(out, static_cast<std::uint32_t>(v));
    appendU32(out, static_cast<std::uint32_t>(v >> 32));
}

inline void appendF64(std::string& out, double v) {
    appendU64(out, std::bit_cast<std::uint64_t>(v));
}

} // namespace kestrava::le
