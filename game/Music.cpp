// A hidden window stops the music rather than dimming it: the player has
// turned to something else, and a game heard but not seen is what players
// mute by hand. Focus loss pauses the game, which dims it.
#include "game/Music.h"

#include "assets/AssetStore.h"
#include "game/GameState.h"

namespace kestrava {

namespace {

struct Told {
    int track = -2; // nothing told yet
    bool dimmed = false;
    bool suspended = false;
};

Told told;

} // namespace

void startMusic() {
    AssetStore* store = AssetStore::instance();
    if (store == nullptr || store->music().started()) {
        return;
    }
    told = Told{};
    store->music().start(true);
    updateMusic(true);
}

void updateMusic(bool windowShown) {
    AssetStore* store = AssetStore::instance();
    if (store == nullptr || !store->music().started()) {
        return;
    }
    const GameState& s = gameState();
    MusicPlayer& music = store->music();
    const int track = store->skybox().background;
    if (track != told.track) {
        told.track = track;
        music.select(track);
    }
    if (s.paused != told.dimmed) {
        told.dimmed = s.paused;
        music.setDimmed(s.paused);
    }
    if (!windowShown != told.suspended) {
        told.suspended = !windowShown;
        music.setSuspended(!windowShown);
    }
}

} // namespace kestrava
