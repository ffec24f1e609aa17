// The audio's start and its ordered stop, and the one pointer the game's
// sound rules reach it by.
#include "audio/Audio.h"

namespace kestrava {

namespace {

Audio* theInstance = nullptr;

} // namespace

Audio::Audio() {
    theInstance = this;
}

Audio::~Audio() {
    stop();
    if (theInstance == this) {
        theInstance = nullptr;
    }
}

Audio* Audio::instance() {
    return theInstance;
}

bool Audio::start() {
    const bool playing = device_.start();
    effects_.init();
    return playing;
}

void Audio::stopMusic() {
    music_.stop();
}

void Audio::stop() {
    stopMusic();
    effects_.close();
    device_.stop();
}

} // namespace kestrava
