// The start-up benchmark's baseline: a bare SDL window with the game's GL
// context request, one cleared frame presented and finished, then exit. What
// any GL program here pays before its first frame (mostly loading the driver).
#define SDL_MAIN_HANDLED
#include "app/GlContextRequest.h"

#include <GL/gl.h>
#include <SDL.h>

#include <cstdlib>

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    kestrava::requestGameGlContext();
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          1280, 720, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr || SDL_GL_CreateContext(window) == nullptr) {
        return 1;
    }
    SDL_ShowWindow(window);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    glFinish();
    std::_Exit(0);
}
