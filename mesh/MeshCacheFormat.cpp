// Encoding and validating decoding of mesh cache bytes. The decoder never
// reads past the input and never sizes anything from a count it has not
// checked against the bytes that remain.
#include "mesh/MeshCacheFormat.h"

#include "mesh/LittleEndian.h"
#include "mesh/Mesh.h"

namespace kestrava {

namespace {

constexpr char kGroupMarker[4] = {0x1B, 0, 0, 0};
constexpr char kFileMarker[4] = {0x1C, 0, 0, 0};

void appendVec3(std::string& out, const Vec3& v) {
    le::appendF64(out, v.x);
    le::appendF64(out, v.y);
    le::appendF64(out, v.z);
}

// A cursor over the input that refuses every read that would cross its end.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    std::size_t remaining() const { return bytes_.size() - pos_; }

    bool take(std::size_t count, const char*& out) {
        if (count > remaining()) {
            return false;
        }
        out = bytes_.data() + pos_;
        pos_ += count;
        return true;
    }
    bool u32(std::uint32_t& v) {
        const char* p = nullptr;
        if (!take(4, p)) {
            return false;
        }
        v = le::loadU32(p);
        return true;
    }
    bool f64(double& v) {
        const char* p = nullptr;
        if (!take(8, p)) {
            return false;
        }
        v = le::loadF64(p);
        return true;
    }
    bool vec3(Vec3& v) { return f64(v.x) && f64(v.y) && f64(v.z); }
    bool marker(const char (&expected)[4]) {
        const char* p = nullptr;
        return take(4, p) && std::string_view(p, 4) == std::string_view(expected, 4);
    }
    // A count of `width`-byte entries followed by the entries themselves.
    bool block(std::uint32_t& count, std::size_t width, const char*& data) {
        return u32(count) && count <= remaining() / width && take(count * width, data);
    }

  private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

bool decodeGroup(Reader& in, CachedGroup& g) {
    const char* flagBytes = nullptr;
    std::uint32_t p = 0;
    std::uint32_t c = 0;
    std::uint32_t n = 0;
    std::uint32_t t = 0;
    std::uint32_t kind = 0;
    const char* extent = nullptr;
    // The flag bytes are ignored: the registration flags take effect.
    if (!in.take(3, flagBytes) || !in.block(p, 12, g.positions) || !in.u32(c) ||
        !in.block(n, 12, g.normals) || !in.block(t, 8, g.texCoords) || !in.u32(kind) ||
        !in.vec3(g.material.colour) || !in.vec3(g.boundsMin) || !in.vec3(g.boundsMax) ||
        !in.take(4, extent) || !in.marker(kGroupMarker)) {
        return false;
    }
    // Anything but the writer's shape could make a draw read past a buffer.
    if (c != p || n != p || t != p || p % 3 != 0) {
        return false;
    }
    g.cornerCount = p;
    g.material.kind = static_cast<MaterialKind>(static_cast<std::int32_t>(kind));
    g.extent = le::loadF32(extent);
    return true;
}

} // namespace

void encodeMeshCache(const Mesh& mesh, std::string& out) {
    le::appendU32(out, static_cast<std::uint32_t>(mesh.groupCount()));
    for (std::size_t i = 0; i < mesh.groupCount(); ++i) {
        const MeshGroup& g = mesh.group(i);
        const char flagBytes[3] = {1, 0, 0};
        out.append(flagBytes, 3);
        const auto p = static_cast<std::uint32_t>(g.positions.size());
        out.reserve(out.size() + kCacheGroupFixedBytes + 32 * std::size_t{p});
        le::appendU32(out, p);
        for (const Vec3& v : g.positions) {
            le::appendF32(out, static_cast<float>(v.x));
            le::appendF32(out, static_cast<float>(v.y));
            le::appendF32(out, static_cast<float>(v.z));
        }
        le::appendU32(out, p);
        le::appendU32(out, static_cast<std::uint32_t>(g.normals.size()));
        for (const Vec3& v : g.normals) {
            le::appendF32(out, static_cast<float>(v.x));
            le::appendF32(out, static_cast<float>(v.y));
            le::appendF32(out, static_cast<float>(v.z));
        }
        le::appendU32(out, static_cast<std::uint32_t>(g.texCoords.size()));
        for (const TexCoord& tc : g.texCoords) {
            le::appendF32(out, static_cast<float>(tc.u));
            le::appendF32(out, static_cast<float>(tc.v));
        }
        le::appendU32(out, static_cast<std::uint32_t>(g.material.kind));
        appendVec3(out, g.material.colour);
        appendVec3(out, g.boundsMin);
        appendVec3(out, g.boundsMax);
        le::appendF32(out, g.extent);
        out.append(kGroupMarker, 4);
    }
    out.append(kFileMarker, 4);
}

bool decodeMeshCache(std::string_view bytes, std::vector<CachedGroup>& groups) {
    groups.clear();
    Reader in(bytes);
    std::uint32_t count = 0;
    // Every record has a fixed part, so the count is checked before it sizes
    // anything: a huge count in a short file is refused here.
    if (!in.u32(count) || count > in.remaining() / kCacheGroupFixedBytes) {
        return false;
    }
    groups.resize(count);
    bool ok = true;
    for (CachedGroup& g : groups) {
        if (!decodeGroup(in, g)) {
            ok = false;
            break;
        }
    }
    ok = ok && in.marker(kFileMarker) && in.remaining() == 0;
    if (!ok) {
        groups.clear();
    }
    return ok;
}

} // namespace kestrava
