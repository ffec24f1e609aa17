// Who holds each of the ship's four turn keys (I, J, K, L): the keyboard and
// every gamepad's stick and D-pad count as separate holders, and the game
// hears a release only when the last holder lets go. So a stick swung back to
// the centre does not stop a turn the keyboard still holds. Other keys pass
// straight through. No SDL here.
#pragma once

#include <map>
#include <set>
#include <vector>

namespace kestrava {

class HeldKeys {
  public:
    static constexpr int kKeyboard = 0;

    static bool isTurnKey(int key);
    // True when the game should hear the press: always, so that keyboard
    // auto-repeat behaves as before.
    bool press(int source, int key);
    // True when the game should hear the release: no one holds the key now.
    bool release(int source, int key);
    // Drops every key `source` holds (a gamepad gone); returns the keys that
    // no one holds any more, in upper case.
    std::vector<int> releaseAll(int source);

  private:
    std::map<int, std::set<int>> holders_;
};

} // namespace kestrava
