// The frame: everything drawn for one paint, into the current GL context's
// back buffer. The shell swaps afterwards; this never touches the window.
#pragma once

namespace kestrava {

// width and height are the drawable size in pixels.
void paintFrame(double width, double height);

} // namespace kestrava
