// Number reading for OBJ text with the semantics of C-locale stream extraction
// of a double (leading whitespace skipped, optional '+' or '-', no "inf" or
// "nan", an 'e' without exponent digits fails, overflow fails, underflow
// gives the tiny value), and the plain unsigned indices of face tokens.
#pragma once

#include <cstdint>

namespace kestrava {

inline constexpr bool isObjSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

inline constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads one double from [p, end). Returns the position right after it, where
// stream extraction would stop, or nullptr when extraction would fail.
const char* readObjDouble(const char* p, const char* end, double& out);

// Reads the decimal digits at p (stopping at the first non-digit or end) as an
// OBJ index. Returns false when there are none or the value exceeds 32 bits.
inline bool readObjIndex(const char* p, const char* end, std::uint32_t& out) {
    std::uint64_t value = 0;
    const char* start = p;
    while (p != end && isDigit(*p)) {
        value = value * 10 + static_cast<std::uint64_t>(*p - '0');
        if (value > 0xFFFFFFFFu) {
            return false;
        }
        ++p;
    }
    out = static_cast<std::uint32_t>(value);
    return p != start;
}

} // namespace kestrava
