// One texture coordinate in double precision, as read from OBJ text. Narrowing
// to float happens only when the GPU buffers or the cache file are written.
#pragma once

namespace kestrava {

struct TexCoord {
    double u = 0.0;
    double v = 0.0;

    constexpr bool operator==(const TexCoord&) const = default;
};

} // namespace kestrava
