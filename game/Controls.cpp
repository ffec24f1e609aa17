// The key table, firing, the sound level, the controls list, the pointer's
// knob grabs and drags, the right-button trackball, the wheel zoom and the
// panel steps, applied to the game state at once. It does not route platform
// events (the shell does) nor tick anything.
#include "game/Controls.h"

#include "assets/AssetStore.h"
#include "audio/Audio.h"
#include "game/BlastSound.h"
#include "game/GameState.h"
#include "game/KeyCodes.h"
#include "game/OptionRows.h"
#include "math/Trackball.h"
#include "math/Transforms.h"

#include <algorithm>

namespace kestrava {

namespace {
constexpr double kTrackballDiameter = 100.0;
constexpr double kZoomStep = 20.0;
const Vec3 kTestExplosionAt(0.0, 0.0, 20.0);
// About a second and a half: long enough to read, short enough to forget.
constexpr int kVolumeNoticeTicks = 50;
constexpr int kHintTicks = 150;

void fire(GameState& s) {
    const Vec3 nose = transformDirection(s.ship.rotation, Vec3(0.0, 0.0, 1.0));
    s.missiles.fire(s.ship.position, nose, s.ship.rotation);
    // The press moves every missile once more, also with a full list or paused.
    s.missiles.update(MissileList::kBound, true);
    if (Audio* audio = Audio::instance()) {
        audio->effects().playShot();
    }
}

// The flags name the button of the latest button message, pressed or
// released: holding left, then clicking right, leaves a right-button drag.
void noteLatestButton(PointerState& p, int button) {
    p.leftDrag = button == 1;
    p.middleDrag = button == 2;
    p.rightDrag = button == 3;
}

void grabOptionAt(const PointerState& p, int x, int y) {
    const float height = static_cast<float>(p.viewHeight);
    const std::span<Option> rows = optionRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Option& option = rows[i];
        if (option.hitTest(static_cast<int>(i), height, x, p.viewHeight - y)) {
            option.grab();
            return;
        }
    }
}

void turnView(GameState& s, int fromX, int fromY, int x, int y) {
    const PointerState& p = s.pointer;
    const double halfW = p.viewWidth / 2;
    const double halfH = p.viewHeight / 2;
    double vx = 0.0;
    double vy = 0.0;
    double vz = 0.0;
    trackballVector(fromX - halfW, fromY - halfH, x - halfW, y - halfH, kTrackballDiameter, vx, vy,
                    vz);
    Mat4 turn;
    axisAngleRotation(vx, vy, vz, turn);
    s.viewRotation = turn * s.viewRotation;
}

void applySoundLevel(const GameState& s) {
    if (Audio* audio = Audio::instance()) {
        audio->effects().setGain(s.sound.muted ? 0.0f : 1.0f);
        audio->effects().setEffectsGain(s.sound.volume());
        audio->music().setVolume(s.music.gain());
    }
}

// The volume keys work everywhere, the controls list included. True when
// `key` was one of them. A player who turns a volume wants to hear it, so
// turning the music also lifts the master mute.
bool adjustSound(GameState& s, int key) {
    switch (key) {
    case keys::kQuieter:
        s.sound.quieter();
        break;
    case keys::kLouder:
    case keys::kLouderKeypad:
        s.sound.louder();
        break;
    case keys::kMute:
        s.sound.toggleMute();
        break;
    case keys::kMusicQuieter:
        s.music.quieter();
        s.sound.muted = false;
        break;
    case keys::kMusicLouder:
        s.music.louder();
        s.sound.muted = false;
        break;
    case keys::kMusicMute:
        s.music.toggleMute();
        break;
    default:
        return false;
    }
    applySoundLevel(s);
    showNotice(s, mixCaption(s.sound, s.music), kVolumeNoticeTicks);
    return true;
}

void hideControls(GameState& s) {
    s.controlsShown = false;
    s.paused = s.pausedBeforeControls;
}

Option* pickedOption(const GameState& s) {
    const std::span<Option> rows = optionRows();
    if (!s.panelVisible || s.panelRow < 0 || static_cast<std::size_t>(s.panelRow) >= rows.size()) {
        return nullptr;
    }
    return &rows[static_cast<std::size_t>(s.panelRow)];
}
} // namespace

void onKeyDown(int key) {
    GameState& s = gameState();
    key = keys::upperCase(key);
    if (adjustSound(s, key)) {
        return;
    }
    // The list covers the game: its keys wait until it is closed.
    if (s.controlsShown) {
        if (key == keys::kEscape) {
            hideControls(s);
        }
        return;
    }
    switch (key) {
    case keys::kTogglePanel:
        s.panelVisible = !s.panelVisible;
        break;
    case keys::kFire:
        fire(s);
        break;
    case keys::kPitchDown:
        s.pitchDownHeld = true;
        break;
    case keys::kTurnLeft:
        s.turnLeftHeld = true;
        break;
    case keys::kPitchUp:
        s.pitchUpHeld = true;
        break;
    case keys::kTurnRight:
        s.turnRightHeld = true;
        break;
    case keys::kResetView:
        s.viewRotation = Mat4();
        break;
    case keys::kPause:
        s.paused = !s.paused;
        break;
    case keys::kTestBlast: {
        Explosion blast;
        blast.start(kTestExplosionAt);
        s.explosions.push_back(blast);
        soundBlast(s, kTestExplosionAt);
        break;
    }
    default:
        break;
    }
}

void onKeyUp(int key) {
    GameState& s = gameState();
    switch (keys::upperCase(key)) {
    case keys::kPitchDown:
        s.pitchDownHeld = false;
        break;
    case keys::kTurnLeft:
        s.turnLeftHeld = false;
        break;
    case keys::kPitchUp:
        s.pitchUpHeld = false;
        break;
    case keys::kTurnRight:
        s.turnRightHeld = false;
        break;
    default:
        break;
    }
}

void onMouseDown(int x, int y, int button) {
    PointerState& p = gameState().pointer;
    p.lastX = x;
    p.lastY = y;
    noteLatestButton(p, button);
    // Hidden or not, the panel's knobs take the press.
    grabOptionAt(p, x, y);
}

void onMouseUp(int button) {
    noteLatestButton(gameState().pointer, button);
    // Any button lets go of a grabbed knob, not only the one that grabbed it.
    if (Option::grabbedOption()) {
        Option::release();
    }
}

void onMouseMove(int x, int y) {
    GameState& s = gameState();
    PointerState& p = s.pointer;
    if (Option* grabbed = Option::grabbedOption()) {
        if (s.knobsFollowInput) {
            grabbed->drag(static_cast<float>(x - p.lastX));
        }
    } else if (!s.panelVisible && !p.leftDrag && !p.middleDrag && p.rightDrag) {
        // Left and middle drags have no action of their own and take precedence.
        turnView(s, p.lastX, p.lastY, x, y);
    }
    p.lastX = x;
    p.lastY = y;
}

void zoomIn() {
    gameState().cameraOffset.z += kZoomStep;
}

void zoomOut() {
    gameState().cameraOffset.z -= kZoomStep;
}

void onFocusLost() {
    GameState& s = gameState();
    s.paused = true;
    // Closing the list must not resume a game nobody is looking at.
    s.pausedBeforeControls = true;
}

void toggleControls() {
    GameState& s = gameState();
    if (s.controlsShown) {
        hideControls(s);
        return;
    }
    s.pausedBeforeControls = s.paused;
    s.paused = true;
    s.controlsShown = true;
}

void restoreSoundLevels(const SoundLevel& effects, const SoundLevel& music) {
    GameState& s = gameState();
    s.sound = SoundLevel::fromSettings(effects.volume(), effects.muted);
    s.music = SoundLevel::fromSettings(music.volume(), music.muted);
    applySoundLevel(s);
}

void showControlsHint() {
    showNotice(gameState(), "F1: controls", kHintTicks);
}

void turnViewBy(int dx, int dy) {
    GameState& s = gameState();
    if (s.panelVisible) {
        return; // as with the mouse: the panel's drags are the knobs'
    }
    const int cx = static_cast<int>(s.pointer.viewWidth / 2);
    const int cy = static_cast<int>(s.pointer.viewHeight / 2);
    turnView(s, cx, cy, cx + dx, cy + dy);
}

void setViewSize(double width, double height) {
    PointerState& p = gameState().pointer;
    p.viewWidth = width;
    p.viewHeight = height;
}

void selectPanelRow(int delta) {
    GameState& s = gameState();
    const std::size_t rows = optionRows().size();
    if (!s.panelVisible || rows == 0) {
        return;
    }
    const int last = static_cast<int>(rows) - 1;
    // The first press picks the top row; later ones move, stopping at the ends.
    s.panelRow = s.panelRow < 0 ? 0 : std::clamp(s.panelRow + delta, 0, last);
}

void stepPanelKnob(int direction) {
    GameState& s = gameState();
    if (s.panelVisible && s.panelRow < 0) {
        selectPanelRow(0);
    }
    if (Option* option = pickedOption(s); option != nullptr && s.knobsFollowInput) {
        option->step(direction);
    }
}

} // namespace kestrava
