// The sounds on OpenAL, read whole and decoded from their bytes. Without a device
// the AL calls find no context and change nothing (the names stay 0); a file
// that is missing or not Ogg Vorbis leaves its buffer empty. Nothing printed.
#include "audio/SoundPlayer.h"

#include <AL/al.h>

#include "audio/OggDecoder.h"
#include "files/FileBytes.h"

#include <algorithm>

namespace kestrava {

void SoundPlayer::init() {
    for (Clip& c : clips_) {
        ALuint name = c.buffer;
        alGenBuffers(1, &name);
        c.buffer = name;
    }
    for (std::uint32_t& source : sources_) {
        ALuint name = source;
        alGenSources(1, &name);
        source = name;
    }
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
}

void SoundPlayer::close() {
    // Names of 0 were never made (no device): deleting them would only
    // raise an error on whatever context is current.
    if (sources_[0] != 0) {
        alDeleteSources(kSources, sources_.data());
        sources_ = {};
    }
    for (Clip& c : clips_) {
        if (c.buffer != 0) {
            alDeleteBuffers(1, &c.buffer);
            c.buffer = 0;
        }
    }
}

void SoundPlayer::loadOgg(Sound sound, const std::string& path) {
    std::string bytes;
    DecodedSound decoded;
    if (readFileBytes(path, bytes)) {
        decoded = decodeOgg(
            std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    }
    loadPcm(sound, std::move(decoded.pcm),
            decoded.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, decoded.rate);
}

void SoundPlayer::loadPcm(Sound sound, std::vector<unsigned char> pcm, int format, int frequency) {
    Clip& c = clip(sound);
    c.pcm = std::move(pcm);
    c.format = format;
    c.frequency = frequency;
    // A source still holding the old samples must let go before they change.
    for (std::uint32_t source : sources_) {
        ALint attached = 0;
        alGetSourcei(source, AL_BUFFER, &attached);
        if (attached != 0 && static_cast<std::uint32_t>(attached) == c.buffer) {
            alSourceStop(source);
            alSourcei(source, AL_BUFFER, 0);
        }
    }
    if (c.pcm.empty()) {
        return;
    }
    alBufferData(c.buffer, c.format, c.pcm.data(), static_cast<ALsizei>(c.pcm.size()), c.frequency);
}

std::uint32_t SoundPlayer::takeSource() {
    int chosen = 0;
    for (int i = 0; i < kSources; ++i) {
        // Stays "stopped" when there is no device and the query does nothing.
        ALint state = AL_STOPPED;
        alGetSourcei(sources_[i], AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            chosen = i;
            break;
        }
        if (startedAt_[i] < startedAt_[chosen]) {
            chosen = i;
        }
    }
    startedAt_[chosen] = ++starts_;
    return sources_[chosen];
}

void SoundPlayer::start(std::uint32_t source, const Clip& c) {
    alSourceStop(source);
    alSourcef(source, AL_GAIN, effectsGain_);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(c.pcm.empty() ? 0 : c.buffer));
    if (!c.pcm.empty()) {
        alSourcePlay(source);
    }
}

void SoundPlayer::playShot() {
    const std::uint32_t source = takeSource();
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    start(source, clip(Sound::Shot));
}

void SoundPlayer::playBlast(double x, double y, double z) {
    const std::uint32_t source = takeSource();
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, static_cast<float>(x), static_cast<float>(y),
               static_cast<float>(z));
    alSourcef(source, AL_REFERENCE_DISTANCE, kBlastReferenceDistance);
    start(source, clip(Sound::Blast));
}

void SoundPlayer::setGain(float gain) {
    alListenerf(AL_GAIN, std::max(gain, 0.0f));
}

void SoundPlayer::setEffectsGain(float gain) {
    effectsGain_ = std::max(gain, 0.0f);
    // A blast still ringing follows the player's turn of the knob at once.
    for (std::uint32_t source : sources_) {
        alSourcef(source, AL_GAIN, effectsGain_);
    }
}

} // namespace kestrava
