// One frame; empty until the scene and its passes exist.
#include "render/Frame.h"

namespace kestrava {

void paintFrame(double, double) {}

} // namespace kestrava
