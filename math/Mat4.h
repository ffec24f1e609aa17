// A 4x4 matrix of doubles, stored row by row, acting on column vectors to its
// right (p' = M p), so a translation lives in column 3. Default is identity.
// GL wants column-major: multiplyGL hands the transpose over. Indices are not
// checked.
#pragma once

#include "math/Vec3.h"
#include "math/Vec4.h"

#include <array>

namespace kestrava {

class Mat4 {
  public:
    constexpr Mat4() : e_{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}

    // Row r, writable in place: m[r][c].
    double* operator[](int r) { return &e_[static_cast<std::size_t>(r) * 4]; }
    const double* operator[](int r) const { return &e_[static_cast<std::size_t>(r) * 4]; }

    void set(int row, int col, double v) { (*this)[row][col] = v; }
    double at(int row, int col) const { return (*this)[row][col]; }
    Vec4 row(int r) const { return {at(r, 0), at(r, 1), at(r, 2), at(r, 3)}; }

    // Gauss-Jordan with partial pivoting; the receiver is unchanged. A zero
    // pivot ends the reduction and returns the companion matrix as it stands.
    Mat4 inverse() const;
    // Element-wise (1 - t) * this + t * target; no re-orthonormalisation.
    Mat4 blend(const Mat4& target, float t) const;
    // Multiplies GL's current matrix by this one (needs a current context).
    void multiplyGL() const;

    bool operator==(const Mat4&) const = default;

  private:
    std::array<double, 16> e_;
};

// A * B, each element summed over k in increasing order.
Mat4 operator*(const Mat4& a, const Mat4& b);

// The upper-left 3x3 block of m applied to v: translation is ignored.
Vec3 transformDirection(const Mat4& m, const Vec3& v);

} // namespace kestrava
