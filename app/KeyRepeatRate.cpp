// XKB's repeat rate through the display SDL's window lives on.
#include "app/KeyRepeatRate.h"

#include <SDL_syswm.h>
#include <X11/XKBlib.h>

namespace kestrava {

RepeatRate keyRepeatRate(SDL_Window* window) {
    RepeatRate rate;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        return rate;
    }
    unsigned int delay = 0;
    unsigned int interval = 0;
    // A server without XKB, or one reporting nonsense, keeps the default.
    if (XkbGetAutoRepeatRate(info.info.x11.display, XkbUseCoreKbd, &delay, &interval) &&
        delay > 0 && delay < 5000 && interval > 0 && interval < 1000) {
        rate.delayMs = delay;
        rate.intervalMs = interval;
    }
    return rate;
}

} // namespace kestrava
