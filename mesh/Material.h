// The surface record of one mesh group: its kind picks the draw variant, and
// the colour only travels through the cache file. How a kind is chosen from
// an OBJ material name lives in the OBJ reader, not here.
#pragma once

#include "math/Vec3.h"

#include <cstdint>

namespace kestrava {

// The draws only tell Fire apart from every other value, so values outside the
// three named ones (from a foreign cache file) are harmless and kept as read.
enum class MaterialKind : std::int32_t { Fire = 0, Metal = 1, Glass = 2 };

struct Material {
    MaterialKind kind = MaterialKind::Metal;
    Vec3 colour;
};

} // namespace kestrava
