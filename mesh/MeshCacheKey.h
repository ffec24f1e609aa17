// What ties a cache in the shared fallback folder to the OBJ file it was made
// from: the OBJ's size, its modification time in nanoseconds and a hash of its
// bytes, written as a header before the cache bytes. File dates alone are not
// enough: packages that clamp them (to 0 or 1) would keep an old cache for an
// upgraded OBJ forever. Also the fallback file's name, one per data folder,
// so two installs never share a cache. Pure: the caller reads the files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrava {

struct ObjKey {
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::uint64_t hash = 0;
    bool operator==(const ObjKey&) const = default;
};

// The key of OBJ bytes and their file's modification time.
ObjKey objKey(std::string_view objBytes, std::int64_t modifiedNs);

// Appends the header for `key` (a fixed number of bytes) to `out`.
void appendKeyHeader(const ObjKey& key, std::string& out);

// The header's length when `fallbackBytes` start with the header of `key`
// (this format version, this OBJ); 0 otherwise (an older format, another OBJ).
std::size_t matchKeyHeader(std::string_view fallbackBytes, const ObjKey& key);

// "ship.obj-1f2e3d4c5b6a7988.bin": the OBJ's name and a hash of the data
// folder it lives in.
std::string fallbackCacheName(const std::string& objName, std::string_view dataFolder);

} // namespace kestrava
