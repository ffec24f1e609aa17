// The background's assets: the sky cube and its three cube maps, one chosen
// by the game's sky option (GameState::sky). The same cube map is what reflective meshes
// mirror; the frame draws them (render/SkyDraw.h). Missing assets leave null
// pointers, which draw nothing.
#pragma once

#include <array>

namespace kestrava {

class LateCubeMaps;
class Mesh;
class Texture;

class Skybox {
  public:
    static constexpr int kSkyCount = 3;

    // Looks up "envCube.obj" and the cube maps "stormy", "hills", "mars" in
    // the store.
    void setup();
    // cubeMaps[sky], or null when missing or out of range. Loads nothing:
    // a map still on its way has GL name 0.
    Texture* cubeMap(int sky) const;
    // The same, finished first if it is still on its way (needs the GL
    // context's thread): what a frame calls before it draws with the map.
    Texture* finishCubeMap(int sky);

    std::array<Texture*, kSkyCount> cubeMaps{};
    // Where the maps still loading are; null when they all load at once.
    LateCubeMaps* lateCubeMaps = nullptr;
    Mesh* mesh = nullptr;
};

} // namespace kestrava
