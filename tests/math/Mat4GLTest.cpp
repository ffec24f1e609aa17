// multiplyGL against the real fixed-function matrix stack: the stored rows
// must arrive as GL's columns, and successive calls must compose like our
// product. Values are small integers so GL's single precision keeps them exact.
#include "GlContext.h"
#include "MathTestUtil.h"

#include "math/Mat4.h"
#include "math/Transforms.h"

#include <GL/gl.h>

namespace kestrava {
namespace {

class Mat4GLTest : public testing::GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    // GL's modelview read back and turned into our row-major layout.
    static Mat4 readModelview() {
        GLdouble columnMajor[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, columnMajor);
        Mat4 m;
        for (int i = 0; i < 16; ++i) {
            m.set(i % 4, i / 4, columnMajor[i]);
        }
        return m;
    }
};

TEST_F(Mat4GLTest, TranslationXArrivesAsThirteenthValue) {
    translation({1, 2, 3}).multiplyGL();
    GLdouble columnMajor[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, columnMajor);
    const GLdouble expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(columnMajor[i], expected[i]) << "value " << i;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Mat4GLTest, EveryElementIsTransposedAndCallsComposeLikeProduct) {
    const Mat4 a = test::fromRows({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    a.multiplyGL();
    EXPECT_EQ(readModelview(), a);

    const Mat4 b = test::fromRows({0, 1, 0, 2, -1, 0, 0, 3, 0, 0, 2, 4, 1, 0, 0, 1});
    b.multiplyGL();
    EXPECT_EQ(readModelview(), a * b);
}

} // namespace
} // namespace kestrava
