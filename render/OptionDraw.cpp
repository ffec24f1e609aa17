// Stub until the panel rows land.
#include "assets/Option.h"

namespace kestrava {

void Option::draw(int, float) const {}

} // namespace kestrava
