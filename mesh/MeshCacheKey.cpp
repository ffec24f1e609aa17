// FNV-1a over the bytes: the OBJ files are small and read whole anyway, and
// the hash only has to tell one release's file from another's, not resist an
// attacker who can already write the data folder.
#include "mesh/MeshCacheKey.h"

#include "mesh/LittleEndian.h"

#include <cstdio>

namespace kestrava {

namespace {

// "KVMC" and the fallback format's version: a header-less cache of an older
// game never matches and is simply rebuilt.
constexpr char kMagic[4] = {'K', 'V', 'M', 'C'};
constexpr std::uint32_t kVersion = 2;
constexpr std::size_t kHeaderBytes = 4 + 4 + 8 + 8 + 8;

std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    }
    return hash;
}

} // namespace

ObjKey objKey(std::string_view objBytes, std::int64_t modifiedNs) {
    return {objBytes.size(), modifiedNs, fnv1a(objBytes)};
}

void appendKeyHeader(const ObjKey& key, std::string& out) {
    out.append(kMagic, 4);
    le::appendU32(out, kVersion);
    le::appendU64(out, key.size);
    le::appendU64(out, static_cast<std::uint64_t>(key.modifiedNs));
    le::appendU64(out, key.hash);
}

std::size_t matchKeyHeader(std::string_view fallbackBytes, const ObjKey& key) {
    std::string expected;
    appendKeyHeader(key, expected);
    return fallbackBytes.substr(0, kHeaderBytes) == expected ? kHeaderBytes : 0;
}

std::string fallbackCacheName(const std::string& objName, std::string_view dataFolder) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fnv1a(dataFolder)));
    return objName + "-" + hex + ".bin";
}

} // namespace kestrava
