// Translation, principal-axis and axis-angle rotation matrices. The exact
// order of each floating-point step is kept so results match to the last bit.
#include "math/Transforms.h"

#include <cmath>

namespace kestrava {

Mat4 translation(Vec3 t) {
    Mat4 m;
    m.set(0, 3, t.x);
    m.set(1, 3, t.y);
    m.set(2, 3, t.z);
    return m;
}

Mat4 rotationRadians(double radians, char axis) {
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    Mat4 m;
    switch (axis) {
    case 'x':
        m.set(1, 1, c);
        m.set(1, 2, -s);
        m.set(2, 1, s);
        m.set(2, 2, c);
        break;
    case 'y':
        m.set(0, 0, c);
        m.set(0, 2, s);
        m.set(2, 0, -s);
        m.set(2, 2, c);
        break;
    case 'z':
        m.set(0, 0, c);
        m.set(0, 1, -s);
        m.set(1, 0, s);
        m.set(1, 1, c);
        break;
    default:
        break;
    }
    return m;
}

Mat4 rotationDegrees(double degrees, char axis) {
    // Multiply before dividing: (d * pi) / 180 and d * (pi / 180) differ in
    // the last bit for some angles.
    return rotationRadians(degrees * 3.141592653589793 / 180.0, axis);
}

void axisAngleRotation(double vx, double vy, double vz, Mat4& out) {
    const double r = std::sqrt(vx * vx + vy * vy + vz * vz);
    if (-1e-6 < r && r < 1e-6) {
        out = Mat4();
        return;
    }
    const double inv = 1.0 / r;
    const double x = vx * inv;
    const double y = vy * inv;
    const double z = vz * inv;
    const double s = std::sin(r);
    const double c = std::cos(r);
    const double t = 1.0 - c;
    out = Mat4();
    out.set(0, 0, x * x * t + c);
    out.set(0, 1, x * y * t - z * s);
    out.set(0, 2, x * z * t + y * s);
    out.set(1, 0, x * y * t + z * s);
    out.set(1, 1, y * y * t + c);
    out.set(1, 2, y * z * t - x * s);
    out.set(2, 0, x * z * t - y * s);
    out.set(2, 1, y * z * t + x * s);
    out.set(2, 2, z * z * t + c);
}

} // namespace kestrava
