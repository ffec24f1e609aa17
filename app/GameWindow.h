// The one game window and its GL context: created hidden with a GL 2.1
// compatibility context and GLEW initialised, shown once the game has loaded,
// destroyed by the shell's shutdown. It does not run the loop or know the
// game; Shell does that.
#pragma once

#include "app/EventRouting.h"

#include <SDL.h>

#include <string>

namespace kestrava {

class GameWindow {
  public:
    // Creates the window (width by height in screen coordinates, the size
    // fullscreen leaves to) and context and initialises GLEW. On failure returns
    // false with a message in `error`; nothing is left half made visible.
    bool create(int width, int height, bool fullscreen, std::string& error);

    void show();
    // Takes the window off the screen, the display server told at once: the
    // player sees the game end before its exit work begins.
    void hide();
    // Deletes the GL context and the window, whatever create got as far as.
    // What lived in the context must be released before.
    void destroy();
    void toggleFullscreen();
    bool isFullscreen() const;
    // The size the window has, or comes back to after fullscreen, in screen
    // coordinates.
    void windowedSize(int& width, int& height) const;
    bool isVisible() const;
    // Swaps the painted frame onto the screen and tells the asset store,
    // whose late skies load on the frames' schedule: whatever shows frames
    // shows them through here, so every one runs that schedule alike.
    void present();

    // Size of the GL drawable in pixels, and how window coordinates map to it.
    void drawableSize(int& width, int& height) const;
    PixelScale pixelScale() const;

    // True when the buffer swap waits for the display (vsync granted).
    bool hasVsync() const { return vsync_; }
    // The refresh rate of the window's display, 0 when it is not known.
    int refreshRate() const;
    // For the platform queries that need the window itself (the key repeat).
    SDL_Window* sdlWindow() const { return window_; }

  private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool vsync_ = false;
    // The size to come back to when leaving fullscreen.
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
};

} // namespace kestrava
