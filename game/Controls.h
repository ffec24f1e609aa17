// Input handlers: what keys, buttons, pointer drags and the wheel do to the
// game state. The shell translates platform events into these calls; the
// handlers never see the platform. Key codes are ASCII letters (either case),
// pointer positions are drawable pixels with y downward, buttons are 1 left,
// 2 middle, 3 right.
#pragma once

namespace kestrava {

void onKeyDown(int key);
void onKeyUp(int key);
void onMouseDown(int x, int y, int button);
void onMouseUp(int button);
void onMouseMove(int x, int y);
void zoomIn();
void zoomOut();
// The window lost the keyboard focus: pause, unless already paused.
void onFocusLost();

} // namespace kestrava
