// Each step frees what the next one would pull away from under it: sources
// before their device, GL names before their context, the window before
// SDL. The audio goes before the store so the skies' worker, told to stop
// at the window's hiding, has that much longer to end before it is awaited.
#include "app/ShutDown.h"

#include "app/GameWindow.h"
#include "assets/AssetStore.h"
#include "audio/Audio.h"
#include "render/TextRenderer.h"

#include <SDL.h>

namespace kestrava {

void shutDown(Audio& audio, GameWindow& window) {
    audio.stopMusic();
    audio.stop();
    if (AssetStore* store = AssetStore::instance()) {
        store->shutDown();
    }
    textRenderer().releaseAtlas();
    window.destroy();
    SDL_Quit();
}

} // namespace kestrava
