// Matrix product, inverse, blend and direction transform. GL hand-over is in
// Mat4GL.cpp so that this file stays free of GL.
#include "math/Mat4.h"

#include <cmath>
#include <utility>

namespace kestrava {

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 product;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) {
                sum += a[i][k] * b[k][j];
            }
            product.set(i, j, sum);
        }
    }
    return product;
}

Mat4 Mat4::inverse() const {
    Mat4 a = *this;
    Mat4 b;
    auto swapRows = [](Mat4& m, int r1, int r2) {
        for (int c = 0; c < 4; ++c) {
            std::swap(m[r1][c], m[r2][c]);
        }
    };
    for (int i = 0; i < 4; ++i) {
        int pivot = i;
        for (int j = i + 1; j < 4; ++j) {
            // Strictly larger only: on equal magnitudes the upper row stays.
            if (std::fabs(a[pivot][i]) < std::fabs(a[j][i])) {
                pivot = j;
            }
        }
        swapRows(a, pivot, i);
        swapRows(b, pivot, i);
        const double divisor = a[i][i];
        if (divisor == 0.0) {
            return b;
        }
        // B before A, so that the divisor read from A is still the pivot.
        for (int c = 0; c < 4; ++c) {
            b[i][c] /= divisor;
        }
        for (int c = 0; c < 4; ++c) {
            a[i][c] /= divisor;
        }
        for (int k = 0; k < 4; ++k) {
            if (k == i) {
                continue;
            }
            const double f = a[k][i];
            for (int c = 0; c < 4; ++c) {
                b[k][c] -= f * b[i][c];
            }
            for (int c = 0; c < 4; ++c) {
                a[k][c] -= f * a[i][c];
            }
        }
    }
    return b;
}

Mat4 Mat4::blend(const Mat4& target, float t) const {
    // 1 - t in double is exact for a float t, so the two weights sum to 1 and
    // blending a matrix with itself gives it back; in float 1 - 0.1f rounds
    // and an unturned view would creep away from identity.
    const double keep = 1.0 - static_cast<double>(t);
    Mat4 mixed;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            mixed.set(r, c, keep * at(r, c) + t * target.at(r, c));
        }
    }
    return mixed;
}

Vec3 transformDirection(const Mat4& m, const Vec3& v) {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

} // namespace kestrava
