// The game's last steps, written out in the one order that leaves nothing
// to the process's static destruction: the music's thread, the audio device,
// the GL resources while their context is still current, the window with
// its context, then SDL itself. It keeps no player file (the shell has
// written them by then) and needs nothing of the loop, which has ended.
#pragma once

namespace kestrava {

class Audio;
class GameWindow;

// Safe after any part of the start-up: what was never made is skipped.
void shutDown(Audio& audio, GameWindow& window);

} // namespace kestrava
