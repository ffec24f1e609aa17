// Turns one SDL event into the one game call it stands for (or a shell
// action), as a plain value, so the routing table is tested without a window.
// It does not call anything; dispatchInput (game/InputCall.h) does that.
#pragma once

#include "game/InputCall.h"

#include <SDL.h>

namespace kestrava {

// Window coordinates are multiplied by these to give drawable pixels (above 1
// on a high-density display).
struct PixelScale {
    double x = 1.0;
    double y = 1.0;
};

InputCall translateEvent(const SDL_Event& event, PixelScale scale);

} // namespace kestrava
