// The one owner of the GL state the frame's passes stand on: the program in
// use, and one set-up for each kind of pass, so a pass names its set-up
// instead of setting state by hand, and what carries over from one pass to
// the next is written here only. Each set-up sets every state its pass
// relies on (program, depth test and writes, culling, blending, fixed-function
// texturing, the current colour), whatever the pass before left; none draws
// or moves a matrix.
#pragma once

#include <cstdint>

namespace kestrava {

class ShaderProgram;

// Null selects the fixed-function pipeline. A program that is not usable is
// never selected: the fixed-function pipeline is, and the answer is false so
// the caller skips its draws.
bool useProgram(const ShaderProgram* program);
// The program in use; null for the fixed-function pipeline.
const ShaderProgram* programInUse();

// The sky, over every pixel: no depth test, so none written, no culling, no
// blending; `program` in use. False, with no program in use, when it is not
// usable.
bool setupSkyPass(const ShaderProgram* program);

// Closed meshes wound outward (the ship, the missiles, the enemies): depth
// tested and written, back faces culled, no blending; `program` in use, as
// with the sky.
bool setupSurfacePass(const ShaderProgram* program);

// The blasts: light added to what lies behind it, one to one, depth tested
// but not written, back faces culled; `program` in use.
bool setupBlastPass(const ShaderProgram* program);

// The glows: additive like the blasts, but no program and no culling (flat
// discs and ribbons are seen from either side); untextured until a draw
// names its texture (setTexture2D), modulated by its corners' colours.
void setupGlowPass();

// The ship's fires over the finished scene: premultiplied colour, depth
// tested against the scene's depth with equal depths passing, so the discs
// sort among themselves and hide behind nearer surfaces; `program` in use.
bool setupFireOverlayPass(const ShaderProgram* program);

// The HUD in window pixels: no program, no depth test (the scene's depth must
// not hide it), premultiplied colour over the scene, white, untextured.
void setupHudPass();

// Within the glows and the HUD: 2D texturing from `texture` on unit 0,
// modulated by the current colour; 0 turns it off.
void setTexture2D(std::uint32_t texture);
// Within the HUD: the current colour, premultiplied by its alpha like every
// HUD colour; what the HUD pass set up is white.
void setHudColour(float red, float green, float blue, float alpha);
// Within the HUD: Over is the pass's premultiplied blend; Ink adds a glyph's
// colour by its own coverage, so it is whole even over the outline drawn
// before it.
enum class HudBlend { Over, Ink };
void setHudBlend(HudBlend blend);

} // namespace kestrava
