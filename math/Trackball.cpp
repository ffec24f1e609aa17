// Projection of pointer positions onto the trackball's unit sphere and the
// cross product of two such points. Points outside the disc go to its rim.
#include "math/Trackball.h"

#include <cmath>

namespace kestrava {

namespace {

struct SpherePoint {
    double x;
    double y;
    double z;
};

SpherePoint projectOntoBall(double px, double py, double diameter) {
    SpherePoint p{2 * px / diameter, 2 * py / diameter, 0.0};
    p.z = 1 - p.x * p.x - p.y * p.y;
    if (p.z < 0) {
        // 1 - z is |(x, y)|^2 here: scale the point back onto the rim.
        const double l = std::sqrt(1 - p.z);
        p.x /= l;
        p.y /= l;
        p.z = 0;
    } else {
        p.z = std::sqrt(p.z);
    }
    return p;
}

} // namespace

void trackballVector(double x1, double y1, double x2, double y2, double diameter, double& vx,
                     double& vy, double& vz) {
    const SpherePoint p = projectOntoBall(x1, y1, diameter);
    const SpherePoint q = projectOntoBall(x2, y2, diameter);
    vx = q.y * p.z - q.z * p.y;
    vy = q.z * p.x - q.x * p.z;
    vz = q.x * p.y - q.y * p.x;
}

} // namespace kestrava
