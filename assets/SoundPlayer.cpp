// Stub until the asset store lands.
#include "assets/SoundPlayer.h"

namespace kestrava {

void SoundPlayer::init() {}
void SoundPlayer::loadOgg(const std::string&) {}
void SoundPlayer::play() {}

} // namespace kestrava
