// The GL state set-ups the frame's passes stand on, each named, so a pass
// says which one it uses instead of setting state by hand, and what carries
// over from one pass to the next is written here only. Each set-up sets
// every state it relies on; none draws, binds a texture or moves a matrix.
#pragma once

namespace kestrava {

// No fixed-function texturing on any unit the frame uses (2D, cube maps,
// coordinate generation all off); unit 0 left active. The scene's mesh
// draws leave cube mapping and generation on unit 0.
void setUntextured();

// Texturing from unit 0 only, in 2D, modulated by a white current colour:
// the HUD's images and text, the glows' streaks. Leaves unit 0 active, with
// whatever texture is bound there.
void setFlatTexturing();

// Light added to what lies behind it: blending one to one, depth tested (as
// the caller left the test) but not written. Closed meshes (the blasts) cull
// their back faces; flat discs and streaks are seen from either side.
enum class FaceCulling { Back, None };
void beginAdditive(FaceCulling culling);
// Depth writes back on, blending and culling off.
void endAdditive();

// Premultiplied colour over what lies behind it: the HUD and the fire
// overlay, whose images and shader hand over premultiplied colour.
void beginPremultipliedBlend();
void endBlend();

// The fire overlay over the finished scene: premultiplied, and depth tested
// against the scene's depth with equal depths passing, so the discs sort
// among themselves and hide behind nearer surfaces.
void beginDepthTestedOverlay();
// Back to the default depth function, depth test and blending off.
void endDepthTestedOverlay();

// Window-pixel drawing for the HUD: no depth test (the scene's depth must
// not hide it) and flat texturing.
void setHudDrawing();

} // namespace kestrava
