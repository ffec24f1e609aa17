// The shell's paint call: hands the game state to the frame renderer. Before
// start-up has finished it draws nothing and records no size.
#pragma once

namespace kestrava {

struct FrameView;
struct GameState;

// width and height are the drawable size in pixels.
void paintFrame(double width, double height);

// The frame's plain records from the game as it stands: what paintFrame
// hands over. Keeps the room `view`'s lists have.
void fillFrameView(const GameState& game, FrameView& view);

} // namespace kestrava
