// Hands a matrix to GL's fixed-function stack, which wants column-major.
#include "math/Mat4.h"

#include <GL/gl.h>

namespace kestrava {

void Mat4::multiplyGL() const {
    GLdouble columnMajor[16];
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            columnMajor[c * 4 + r] = at(r, c);
        }
    }
    glMultMatrixd(columnMajor);
}

} // namespace kestrava
