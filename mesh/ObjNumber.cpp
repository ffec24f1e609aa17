// Stream-extraction doubles, fast: short decimals without exponent take an
// exact shortcut (both operands of the division are exact doubles, so the
// quotient is correctly rounded, as strtod's would be); the rest goes through
// std::from_chars, with strtod only to tell underflow from overflow.
#include "mesh/ObjNumber.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace kestrava {

namespace {

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool isExponentMark(char c) {
    return c == 'e' || c == 'E';
}

// The general case, from the first mantissa character (sign already taken).
const char* readSlow(const char* s, const char* end, double& out) {
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(s, end, value);
    if (ec == std::errc::invalid_argument) {
        return nullptr;
    }
    if (ec == std::errc::result_out_of_range) {
        // from_chars refuses both directions; extraction refuses only overflow.
        const std::string text(s, ptr);
        value = std::strtod(text.c_str(), nullptr);
        if (value > 1.0) {
            return nullptr;
        }
    }
    // Extraction swallows an 'e' after a mantissa and then fails when no
    // exponent digits follow; from_chars stops before such an 'e' instead.
    if (ptr != end && isExponentMark(*ptr)) {
        bool hadExponent = false;
        for (const char* q = s; q != ptr; ++q) {
            hadExponent = hadExponent || isExponentMark(*q);
        }
        if (!hadExponent) {
            return nullptr;
        }
    }
    out = value;
    return ptr;
}

} // namespace

const char* readObjDouble(const char* p, const char* end, double& out) {
    while (p != end && isObjSpace(*p)) {
        ++p;
    }
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    const char* s = p;
    std::uint64_t mantissa = 0;
    int digits = 0;
    int fractionDigits = 0;
    while (p != end && isDigit(*p)) {
        if (digits < 19) {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
        }
        ++digits;
        ++p;
    }
    if (p != end && *p == '.') {
        ++p;
        while (p != end && isDigit(*p)) {
            if (digits < 19) {
                mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
            }
            ++digits;
            ++fractionDigits;
            ++p;
        }
    }
    // No mantissa digit: ".", a bare sign, "inf", "nan" and the like.
    if (digits == 0) {
        return nullptr;
    }
    double value = 0.0;
    const bool exact = digits <= 19 && mantissa <= (std::uint64_t{1} << 53) &&
                       fractionDigits <= 22 && !(p != end && isExponentMark(*p));
    if (exact) {
        value = static_cast<double>(mantissa) / kPowersOfTen[fractionDigits];
    } else {
        p = readSlow(s, end, value);
        if (p == nullptr) {
            return nullptr;
        }
    }
    out = negative ? -value : value;
    return p;
}

} // namespace kestrava
