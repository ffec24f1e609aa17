// The holders of the turn keys, by upper-case letter.
#include "app/HeldKeys.h"

#include "game/KeyCodes.h"

namespace kestrava {

bool HeldKeys::isTurnKey(int key) {
    return keys::isTurnKey(key);
}

bool HeldKeys::press(int source, int key) {
    if (isTurnKey(key)) {
        holders_[keys::upperCase(key)].insert(source);
    }
    return true;
}

bool HeldKeys::release(int source, int key) {
    if (!isTurnKey(key)) {
        return true;
    }
    // A key nobody pressed gets an empty set here, so its stray release still returns true and
    // reaches the game.
    std::set<int>& holders = holders_[keys::upperCase(key)];
    holders.erase(source);
    return holders.empty();
}

std::vector<int> HeldKeys::releaseAll(int source) {
    std::vector<int> freed;
    for (auto& [key, holders] : holders_) {
        // The erase count leaves out keys this source never held: with holders {0, 3}, releasing 3
        // leaves {0} and J is not reported.
        if (holders.erase(source) != 0 && holders.empty()) {
            freed.push_back(key);
        }
    }
    return freed;
}

} // namespace kestrava
