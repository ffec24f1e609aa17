// Builders of every mesh the game loads, one function per asset, and the
// list of all of them in the order they are written. Sizes are world units
// in the mesh's own frame: +x right, +y up, +z toward the viewer.
#pragma once

#include "tools/assetgen/MeshModel.h"

#include <vector>

namespace kestrava::assetgen {

MeshModel buildSpaceship();  // "spaceship.obj": twin-engine fighter
MeshModel buildSpaceship3(); // "spaceship3.obj": three-engine heavy fighter
MeshModel buildEnemy();      // "enemy2.obj": clawed saucer, front toward +z
MeshModel buildMissile();    // "missile.obj": nose toward -z
// "splosion1.obj" (burst false: compact core) and "splosion2.obj" (burst
// true): the same topology, corner for corner, in two shapes.
MeshModel buildExplosion(bool burst);
MeshModel buildEnvCube();  // "envCube.obj": inward-facing cube, half-size 500
MeshModel buildFireball(); // "fireball.obj": sphere of radius 2

std::vector<MeshModel> buildAllMeshes();

} // namespace kestrava::assetgen
