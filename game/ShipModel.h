// Which mesh is the player's ship: the "Player model" option picks one of
// the two ship meshes. A rule of the game, so painting hands the frame the
// mesh, and the frame draws whatever it is given.
#pragma once

namespace kestrava {

class Mesh;

// 0 "spaceship.obj", 1 "spaceship3.obj"; null for any other value, before
// the store is built, or when the mesh is missing.
Mesh* playerShipMesh(int playerModel);

} // namespace kestrava
