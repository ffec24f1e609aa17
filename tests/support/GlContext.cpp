// The one hidden window and GL context that GL tests share.
#include "GlContext.h"

#include "app/GlContextRequest.h"

#include <GL/glew.h>
#include <SDL.h>

namespace kestrava::testing {

namespace {

// An empty error is the only sign of success, so each failing step in createContext() must fill
// it.
struct SharedContext {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::string error;
};

// Each step needs the one before it, so the first failure returns early with the later members
// still null.
SharedContext createContext() {
    SharedContext shared;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        shared.error =
            std::string("SDL_Init failed (run the tests under xvfb-run): ") + SDL_GetError();
        return shared;
    }
    // SDL applies GL attributes when a window is created, so they have to be requested before
    // SDL_CreateWindow.
    requestGameGlContext();
    shared.window =
        SDL_CreateWindow("kestrava-test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 256,
                         256, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!shared.window) {
        shared.error = std::string("SDL_CreateWindow failed: ") + SDL_GetError();
        return shared;
    }
    shared.context = SDL_GL_CreateContext(shared.window);
    if (!shared.context) {
        shared.error = std::string("SDL_GL_CreateContext failed: ") + SDL_GetError();
        return shared;
    }
    // GLEW needs a current context, which SDL_GL_CreateContext has just provided.
    GLenum status = glewInit();
    // EGL-only paths report "no GLX display" after loading every entry point.
    if (status != GLEW_OK && status != GLEW_ERROR_NO_GLX_DISPLAY) {
        shared.error = std::string("glewInit failed: ") +
                       reinterpret_cast<const char*>(glewGetErrorString(status));
    }
    return shared;
}

} // namespace

bool ensureGlContext(std::string& why) {
    // Runs once, on the first call. A failure is kept too: later calls report the same reason
    // without trying again.
    static SharedContext shared = createContext();
    why = shared.error;
    if (shared.error.empty()) {
        SDL_GL_MakeCurrent(shared.window, shared.context);
    }
    return shared.error.empty();
}

} // namespace kestrava::testing
