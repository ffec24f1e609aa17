// A cube face made small for reflections: the mean of each square block of
// pixels. A curved hull compresses the whole sky into a few dozen pixels, so
// a small face shows the same colours without the sparkle of a large one,
// and its look-ups stay in the processor's cache. Pixels only, no GL.
#pragma once

#include <vector>

namespace kestrava {

// The side of the small face for a face of `size` pixels: at most `limit`,
// and a whole fraction of `size` so every block is full.
int shrunkFaceSize(int size, int limit);

// `size` x `size` four-byte pixels averaged in blocks down to `smallSize`
// (from shrunkFaceSize) a side; empty for a null face or a size that does
// not divide.
std::vector<unsigned char> shrinkFace(const unsigned char* pixels, int size, int smallSize);

} // namespace kestrava
