// The background: the sky cube drawn with one of three cube maps, chosen by
// the "Skybox background" option. The same cube map is what reflective
// meshes mirror. Missing assets leave null pointers, which draw nothing.
#pragma once

#include <array>

namespace kestrava {

class Mesh;
class Texture;

class Skybox {
  public:
    // Looks up "envCube.obj" and the cube maps "stormy", "hills", "mars" in
    // the store, and registers the option "Skybox background" (0 to 2).
    void setup();
    // cubeMaps[background], or null when missing or out of range.
    Texture* currentCubeMap() const;
    // Selects the cube-map program and draws the sky cube (needs a GL context).
    void draw() const;

    int background = 0;
    std::array<Texture*, 3> cubeMaps{};
    Mesh* mesh = nullptr;
    float transition = 0.0f;
};

} // namespace kestrava
