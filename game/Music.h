// The soundtrack as the game wants it: the track of the sky shown, dimmed
// while the game is paused, stopped while the window is hidden. It starts
// the audio's music player after the first frame and tells it what changed;
// the player does the streaming on its own thread.
#pragma once

namespace kestrava {

// After the first frame is out, so the music never delays it.
void startMusic();

// Once a loop turn: the sky option, the pause and whether the window shows.
// Costs a few comparisons unless something changed.
void updateMusic(bool windowShown);

} // namespace kestrava
