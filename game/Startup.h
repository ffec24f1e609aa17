// Game start-up: the one call the shell makes once the GL context is current
// and before the window is shown. It loads nothing yet; assets, the world and
// the options join it as they are built.
#pragma once

namespace kestrava {

void startGame();

} // namespace kestrava
