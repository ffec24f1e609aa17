// Records the game being played: the start (seed, window, options by key,
// sound, best score, hint), then every input as the game applied it, every
// option it changed as key and value, the view size, F11 and F12, each
// stamped with the ticks the world has run (GameState::tickCount), and the
// world's checksum every 30 ticks and at the end. It only listens; the shell
// and stepWorld (WorldStep.h) tell it what happened.
#pragma once

#include "game/InputCall.h"
#include "replay/ReplayFile.h"

#include <cstdint>
#include <vector>

namespace kestrava {

class ReplayRecorder {
  public:
    // Once the game has started and its settings are applied, before the
    // first tick or input.
    void begin(unsigned seed, int windowWidth, int windowHeight, bool fullscreen, bool hintShown);
    // A game call just dispatched; notes any option value it changed.
    void applied(const InputCall& call);
    void viewSize(int width, int height);
    void fullscreenToggled();
    // A frame was saved by F12: it showed the world as it stands now.
    void screenshotTaken();
    // After each world tick.
    void tickDone();
    // The game so far, closed with its end (callable more than once).
    Replay finish() const;

  private:
    void add(ReplayEvent event);
    void noteOptionChanges();

    Replay replay_;
    std::vector<float> optionValues_;
};

} // namespace kestrava
