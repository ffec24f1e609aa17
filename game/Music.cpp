// A hidden window stops the music rather than dimming it: the player has
// turned to something else, and a game heard but not seen is what players
// mute by hand. Focus loss pauses the game, which dims it.
#include "game/Music.h"

#include "assets/AssetStore.h"
#include "audio/Audio.h"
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
    Audio* audio = Audio::instance();
    if (audio == nullptr || audio->music().started()) {
        return;
    }
    told = Told{};
    audio->music().start(true);
    updateMusic(true);
}

void updateMusic(bool windowShown) {
    Audio* audio = Audio::instance();
    AssetStore* store = AssetStore::instance();
    if (audio == nullptr || store == nullptr || !audio->music().started()) {
        return;
    }
    const GameState& s = gameState();
    MusicPlayer& music = audio->music();
    const int track = s.sky;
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
