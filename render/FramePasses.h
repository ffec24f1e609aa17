// The passes of a frame by name, and one optional listener told as each ends,
// so a benchmark can finish the GL's work there and time every pass on its
// own. With no listener set (the game) a pass end costs one test of a null
// pointer. Times nothing itself and never touches GL.
#pragma once

namespace kestrava {

enum class FramePass {
    Clear,       // the window's buffers cleared
    Sky,         // the sky cube
    Ship,        // the player's ship, without its fires
    Missiles,    // every missile, one instanced draw
    Enemies,     // every enemy, one instanced draw
    Blasts,      // the explosions, over the sky
    Glows,       // flashes, exhausts and trails, over the sky
    FireOverlay, // the ship's fires over the scene
    Hud,         // the HUD and, when shown, the options panel
    Count        // not a pass: how many there are, so the count follows the list
};
inline constexpr int kFramePassCount = static_cast<int>(FramePass::Count);

using FramePassListener = void (*)(FramePass ended);

// Null stops the reports.
void setFramePassListener(FramePassListener listener);
void endFramePass(FramePass pass);

} // namespace kestrava
