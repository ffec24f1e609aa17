// The virtual trackball: turns a pointer drag into a rotation vector whose
// length is the angle in radians. Building the matrix is axisAngleRotation's
// job (math/Transforms.h); this file knows nothing of the view.
#pragma once

namespace kestrava {

// Drag from (x1, y1) to (x2, y2), in pixels relative to the centre of the
// view, on a ball of the given diameter. Writes q x p (point 2 x point 1),
// whose length is the sine of the angle between the two sphere points.
void trackballVector(double x1, double y1, double x2, double y2, double diameter, double& vx,
                     double& vy, double& vz);

} // namespace kestrava
