// The 64-bit FNV-1a constants and its one step, for sums that must be the
// same on every run (a replay's checksum) or merely quick (a hash table's).
// What a "unit" is (a byte, a 32-bit word) is the caller's choice; the sums
// already stored in replays fix it for the checksum.
#pragma once

#include <cstdint>

namespace kestrava::fnv1a {

inline constexpr std::uint64_t kOffset = 0xCBF29CE484222325ull;
inline constexpr std::uint64_t kPrime = 0x100000001B3ull;

constexpr std::uint64_t step(std::uint64_t hash, std::uint64_t unit) {
    return (hash ^ unit) * kPrime;
}

} // namespace kestrava::fnv1a
