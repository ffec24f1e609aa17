// A blast's sound placed by the same transform that draws it. Without the
// audio or a sound device nothing is heard.
#include "game/BlastSound.h"

#include "audio/Audio.h"
#include "game/GameState.h"
#include "math/Transforms.h"

namespace kestrava {

Vec3 heardFrom(const GameState& s, Vec3 at) {
    // Drawn at its scene offset inside viewRotation; the eye looks down -z
    // with x to the right, as OpenAL's listener does.
    return transformDirection(s.viewRotation, sceneOffset(s.cameraOffset, at));
}

void soundBlast(const GameState& s, Vec3 at) {
    if (Audio* audio = Audio::instance()) {
        const Vec3 p = heardFrom(s, at);
        audio->effects().playBlast(p.x, p.y, p.z);
    }
}

} // namespace kestrava
