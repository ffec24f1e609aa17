// Start-up once the GL context is current: assets, the sounds, the glyph
// atlas, the entity meshes, the ship's place, the random seed and a fresh
// panel. It reports nothing; whatever failed to load stays missing.
#include "game/Startup.h"

#include "assets/AssetStore.h"
#include "audio/Audio.h"
#include "game/GameState.h"
#include "game/OptionRows.h"
#include "math/Random.h"
#include "render/TextRenderer.h"

namespace kestrava {

void startGame(const StartupPaths& paths) {
    AssetStore* store = AssetStore::instance();
    store->setDataDirectory(paths.dataDirectory);
    store->setMeshCacheFallback(paths.meshCacheFallback);
    store->loadAll(paths.firstSky, paths.backgroundSetup);
    if (Audio* audio = Audio::instance()) {
        const std::string& data = store->dataDirectory();
        audio->effects().loadOgg(Sound::Shot, data + "ELSHOT.ogg");
        audio->effects().loadOgg(Sound::Blast, data + "BLAST.ogg");
        // Named only: a track is read when its sky is first shown, off this
        // thread, in the skies' order.
        audio->music().setTracks(
            {data + "stormy_music.ogg", data + "hills_music.ogg", data + "mars_music.ogg"});
    }
    textRenderer().buildAtlas();
    startWorld(paths.seed);
}

void startWorld(unsigned seed) {
    GameState& s = gameState();
    s.missiles.load();
    s.enemies.load();
    s.cameraOffset = Vec3();
    s.ship.position = Vec3(0.0, 5.0, 50.0);
    seedRandom(seed);
    resetOptionRows();
    s.started = true;
}

} // namespace kestrava
