// The background: the sky cube drawn with the chosen cube map, over every
// pixel. Reads the sky's assets from the store; draws nothing while a map is
// missing or still on its way.
#pragma once

namespace kestrava {

class Skybox;

// True when sky `choice` will cover every pixel, so the colour clear can go.
// Its map is finished here if it is still on its way: everything the frame
// draws after this reads it. Needs the GL context's thread.
bool skyIsDrawable(Skybox& sky, int choice);

// Puts the sky program in use and draws the cube; expects the view rotation
// on the modelview stack and the sky pass's state.
void drawSky(const Skybox& sky, int choice);

} // namespace kestrava
