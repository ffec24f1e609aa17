// The background: the sky cube drawn with the chosen cube map, over every
// pixel. Reads the sky's assets from the store; draws nothing while a map is
// missing or still on its way.
#pragma once

namespace kestrava {

class ShaderProgram;
class Skybox;

// True when sky `choice` will cover every pixel, so the colour clear can go.
// Its map is finished here if it is still on its way: everything the frame
// draws after this reads it. Needs the GL context's thread.
bool skyIsDrawable(Skybox& sky, int choice);

// The program the sky draws with: the one built for a single map when it
// built, the two-map one (at a weight of 0) otherwise. Null before the store.
const ShaderProgram* skyProgram();

// Draws the cube; expects the view rotation on the modelview stack and the
// sky pass's set-up (render/GlState.h) with skyProgram() in use.
void drawSky(const Skybox& sky, int choice);

} // namespace kestrava
