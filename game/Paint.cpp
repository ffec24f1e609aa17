// Stub until the frame lands.
#include "game/Paint.h"

namespace kestrava {

void paintFrame(double, double) {}

} // namespace kestrava
