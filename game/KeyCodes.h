// The game's keys by what they do: the codes Controls.h's handlers take,
// ASCII with letters in upper case (either case arrives; upperCase folds
// it). The shell maps gamepad buttons and its held-key bookkeeping onto the
// same names, so a key is changed here alone. The controls list
// (ControlsTable.cpp) is what the player reads; it names the keys in words.
#pragma once

#include <array>

namespace kestrava::keys {

inline constexpr int kFire = 'Z';
inline constexpr int kPitchDown = 'I';
inline constexpr int kPitchUp = 'K';
inline constexpr int kTurnLeft = 'J';
inline constexpr int kTurnRight = 'L';
inline constexpr int kPause = 'P';
inline constexpr int kTogglePanel = 'S';
inline constexpr int kResetView = 'R';
inline constexpr int kTestBlast = 'E';
inline constexpr int kMute = 'M';
inline constexpr int kQuieter = '-';
inline constexpr int kLouder = '=';
// The shell hands the keypad's plus over as this.
inline constexpr int kLouderKeypad = '+';
inline constexpr int kEscape = 27;
// The sound keys mean the music with Shift held; the shell hands those over
// with this bit added (no letter or ASCII code has it).
inline constexpr int kShifted = 0x100;
inline constexpr int kMusicMute = kShifted | kMute;
inline constexpr int kMusicQuieter = kShifted | kQuieter;
inline constexpr int kMusicLouder = kShifted | kLouder;

// The keys whose Shift form the game tells apart.
constexpr bool hasShiftedMeaning(int key) {
    return key == kMute || key == 'm' || key == kQuieter || key == kLouder || key == kLouderKeypad;
}

// The four keys that turn the ship while held.
inline constexpr std::array<int, 4> kTurnKeys = {kPitchDown, kTurnLeft, kPitchUp, kTurnRight};

// Letters arrive as either case of their ASCII code; anything else passes as is.
constexpr int upperCase(int key) {
    return key >= 'a' && key <= 'z' ? key - ('a' - 'A') : key;
}

constexpr bool isTurnKey(int key) {
    const int k = upperCase(key);
    return k == kPitchDown || k == kTurnLeft || k == kPitchUp || k == kTurnRight;
}

} // namespace kestrava::keys
