// The shell's paint call: hands the game state to the frame renderer. Before
// start-up has finished it draws nothing and records no size.
#pragma once

namespace kestrava {

// width and height are the drawable size in pixels.
void paintFrame(double width, double height);

} // namespace kestrava
