// Input handlers: what keys, buttons, pointer drags and the wheel do to the
// game state. The shell translates platform events (keyboard, mouse and
// gamepad alike) into these calls; the handlers never see the platform. Key
// codes are ASCII (letters in either case, '-', '=', '+', Escape 27),
// pointer positions are drawable pixels with y downward, buttons are 1 left,
// 2 middle, 3 right.
#pragma once

#include "game/SoundLevel.h"

namespace kestrava {

void onKeyDown(int key);
void onKeyUp(int key);
void onMouseDown(int x, int y, int button);
void onMouseUp(int button);
void onMouseMove(int x, int y);
void zoomIn();
void zoomOut();
// The window lost the keyboard focus (or the gamepad went away): pause,
// unless already paused.
void onFocusLost();

// F1: the controls list over the paused game, or back to the game, running
// again only if it ran before the list opened. Escape also closes it.
void toggleControls();

// Calls for inputs no key has. turnViewBy turns the view as a right-button
// drag by (dx, dy) pixels from the window's centre does. With the panel shown
// selectPanelRow moves the picked row by `delta` and stepPanelKnob moves its
// knob one step in `direction` (-1 or +1); hidden, they do nothing.
void turnViewBy(int dx, int dy);

// The drawable size pointer positions are measured in (knob hit tests, the
// trackball's centre). The shell sets it when the window changes; the frame
// only reads it.
void setViewSize(double width, double height);

// Start-up's: the loudness of effects and music the player chose before
// (not shown), and the hint "F1: controls" for a few seconds on a first start.
void restoreSoundLevels(const SoundLevel& effects, const SoundLevel& music);
void showControlsHint();
void selectPanelRow(int delta);
void stepPanelKnob(int direction);

} // namespace kestrava
