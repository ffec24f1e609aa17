// Builders for the matrices the game composes: translations, rotations about a
// principal axis, and the rotation given by a rotation vector (trackball).
// They follow Mat4's conventions (column vectors, translation in column 3).
#pragma once

#include "math/Mat4.h"
#include "math/Vec3.h"

namespace kestrava {

// The identity with t in column 3.
Mat4 translation(Vec3 t);

// Rotation about 'x', 'y' or 'z' (lower case only); any other axis gives the
// identity.
Mat4 rotationRadians(double radians, char axis);
Mat4 rotationDegrees(double degrees, char axis);

// Writes into out the right-handed rotation by |v| radians about v / |v|; a
// vector shorter than 1e-6 writes the identity.
void axisAngleRotation(double vx, double vy, double vz, Mat4& out);

// Where a world position is drawn, before the view rotation: the whole world
// is moved by the camera offset (the wheel's zoom) and each thing is placed
// against its own position. Every draw, glow, light and sound source of the
// world goes through here, so they all agree.
inline Vec3 sceneOffset(Vec3 cameraOffset, Vec3 position) {
    return cameraOffset - position;
}

} // namespace kestrava
