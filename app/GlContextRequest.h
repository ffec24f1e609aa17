// The GL context the game asks SDL for: 2.1 compatibility, double buffered,
// 8 bits per colour channel, 24-bit depth (the scene is drawn straight into
// the window, so the window's depth sorts every surface of it). Shared with the GL tests so they
// run on the same kind of context as the game. Call before creating a window.
#pragma once

#include <SDL.h>

namespace kestrava {

inline void requestGameGlContext(int depthBits = 24) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
}

} // namespace kestrava
