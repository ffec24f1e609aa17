// What a mesh draw needs from outside the mesh: the input locations of the
// program in use and the cube map that reflective groups mirror. The mesh
// layer sits below the asset store, so the caller looks these up (the store
// caches them per program at link time) and hands them over; -1 means the
// program lacks that input and it is left unset.
#pragma once

#include <cstdint>

namespace kestrava {

struct MeshDrawInputs {
    int cubeTex = -1;
    int position2 = -1;
    int normal2 = -1;
    int percent = -1;
    int instanceId = -1;
    int instanceTransMats = -1;
    // GL name of the sky's current cube map; 0 when there is none.
    std::uint32_t cubeMap = 0;
};

struct SkyDrawInputs {
    int cubeTex0 = -1;
    int cubeTex1 = -1;
    int transition = -1;
};

} // namespace kestrava
