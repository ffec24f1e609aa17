// Small generators on the C library's rand() sequence (seeded with srand at
// start-up). Each call draws exactly one number, except randomInt on an empty
// range, which draws none. Not reproducible across C libraries.
#pragma once

namespace kestrava {

// lo + rand() mod (hi - lo), in [lo, hi - 1]; lo itself when lo >= hi.
int randomInt(int lo, int hi);
// One of -1.00, -0.99, ..., 0.99.
double randomSigned();
// One of 0.000, 0.001, ..., 0.999.
double randomFraction();

} // namespace kestrava
