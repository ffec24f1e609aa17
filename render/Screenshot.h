// Saves the back buffer of the current GL context as a PNG (cairo's writer)
// into a folder the caller names (created as needed), named by the local date
// and time to the millisecond, never overwriting an earlier shot.
#pragma once

#include <string>

namespace kestrava {

// True with the file's path in `path`; false with a reason in `path`.
bool saveScreenshot(const std::string& folder, int width, int height, std::string& path);
// The same into an explicit file (the headless harness names its shots).
bool saveFramePng(int width, int height, const std::string& file);

} // namespace kestrava
