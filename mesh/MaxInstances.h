// How many instance slots a group carries: also the number of geometry copies
// in its GPU buffers and the cap of the enemy and missile lists.
#pragma once

namespace kestrava {

inline constexpr int kMaxInstances = 50;

} // namespace kestrava
