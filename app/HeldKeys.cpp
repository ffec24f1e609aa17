// The holders of the turn keys, by upper-case letter.
#include "app/HeldKeys.h"

namespace kestrava {

namespace {

int upperCase(int key) {
    return key >= 'a' && key <= 'z' ? key - ('a' - 'A') : key;
}

} // namespace

bool HeldKeys::isTurnKey(int key) {
    const int k = upperCase(key);
    return k == 'I' || k == 'J' || k == 'K' || k == 'L';
}

bool HeldKeys::press(int source, int key) {
    if (isTurnKey(key)) {
        holders_[upperCase(key)].insert(source);
    }
    return true;
}

bool HeldKeys::release(int source, int key) {
    if (!isTurnKey(key)) {
        return true;
    }
    std::set<int>& holders = holders_[upperCase(key)];
    holders.erase(source);
    return holders.empty();
}

std::vector<int> HeldKeys::releaseAll(int source) {
    std::vector<int> freed;
    for (auto& [key, holders] : holders_) {
        if (holders.erase(source) != 0 && holders.empty()) {
            freed.push_back(key);
        }
    }
    return freed;
}

} // namespace kestrava
