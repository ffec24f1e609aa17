// The GL state set-ups the frame's passes share, each named, so a pass says
// which one it stands on instead of setting GL state by hand. Each function
// sets every state its set-up relies on; none draws or touches matrices.
#pragma once

namespace kestrava {

// Texturing from unit 0 only, in 2D, modulated by a white current colour:
// the HUD's images and text. The scene's mesh draws leave cube mapping and
// texture generation on, and the fire overlay binds units 1 and 2; none of
// that reaches a pass that starts here. Leaves unit 0 active.
void setFlatTexturing();

} // namespace kestrava
