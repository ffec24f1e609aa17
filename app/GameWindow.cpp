// Window and GL context creation through SDL, and the window's queries.
#include "app/GameWindow.h"

#include "app/GlContextRequest.h"
#include "assets/AssetStore.h"

#include <GL/glew.h>

#include <cstring>

namespace kestrava {

bool GameWindow::create(int width, int height, bool fullscreen, std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    // With no display server to reach, SDL falls back to its offscreen
    // driver: the game would run with no window at all and look started.
    // That driver is only for whoever asks for it by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool headless = driver != nullptr && (std::strcmp(driver, "offscreen") == 0 ||
                                                std::strcmp(driver, "dummy") == 0);
    if (headless && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        error = "no display to open the window on: DISPLAY or WAYLAND_DISPLAY must name a "
                "running display server";
        return false;
    }
    requestGameGlContext();
    // Fullscreen from the start, rather than toggled once shown, so the
    // player never sees the window change size.
    windowedWidth_ = width;
    windowedHeight_ = height;
    const auto create = [&] {
        return SDL_CreateWindow(
            "Kestrava", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN |
                SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    };
    window_ = create();
    if (!window_) {
        // A display with no 24-bit depth still plays, with distant
        // surfaces sorted more coarsely.
        requestGameGlContext(16);
        window_ = create();
    }
    if (!window_) {
        error = std::string("cannot create the window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("cannot create an OpenGL 2.1 context: ") + SDL_GetError();
        return false;
    }
    const GLenum status = glewInit();
    // EGL paths (offscreen, surfaceless) report "no GLX display" after every
    // entry point has loaded; the context works, so that code is accepted.
    if (status != GLEW_OK && status != GLEW_ERROR_NO_GLX_DISPLAY) {
        error = std::string("cannot load OpenGL entry points: ") +
                reinterpret_cast<const char*>(glewGetErrorString(status));
        return false;
    }
    // Adaptive vsync first, plain vsync next; neither exists under Xvfb.
    vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    return true;
}

void GameWindow::show() {
    SDL_ShowWindow(window_);
}

void GameWindow::hide() {
    SDL_HideWindow(window_);
    // Pumping sends the display server whatever requests the driver still
    // buffers: the exit's work after this must not keep the window up.
    SDL_PumpEvents();
}

void GameWindow::destroy() {
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
}

bool GameWindow::isFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void GameWindow::windowedSize(int& width, int& height) const {
    if (isFullscreen() && windowedWidth_ > 0 && windowedHeight_ > 0) {
        width = windowedWidth_;
        height = windowedHeight_;
        return;
    }
    SDL_GetWindowSize(window_, &width, &height);
}

void GameWindow::toggleFullscreen() {
    if (!isFullscreen()) {
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(window_, 0);
    // Without a window manager (or with one that does not restore), X keeps
    // the screen-sized window; ask for the old size back ourselves.
    if (windowedWidth_ > 0 && windowedHeight_ > 0) {
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    }
}

bool GameWindow::isVisible() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

void GameWindow::present() {
    SDL_GL_SwapWindow(window_);
    if (AssetStore* store = AssetStore::instance()) {
        store->framePresented();
    }
}

void GameWindow::drawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

PixelScale GameWindow::pixelScale() const {
    int windowWidth = 0;
    int windowHeight = 0;
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(window_, &drawableWidth, &drawableHeight);
    PixelScale scale;
    if (windowWidth > 0 && windowHeight > 0) {
        scale.x = static_cast<double>(drawableWidth) / windowWidth;
        scale.y = static_cast<double>(drawableHeight) / windowHeight;
    }
    return scale;
}

int GameWindow::refreshRate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0) {
        return 0;
    }
    return mode.refresh_rate;
}

} // namespace kestrava
