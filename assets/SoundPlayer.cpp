// The sounds on OpenAL, decoded whole with libvorbisfile. Without a device
// the AL calls find no context and change nothing (the names stay 0); a file
// that is missing or not Ogg Vorbis leaves its buffer empty. Nothing printed.
#include "assets/SoundPlayer.h"

#include <AL/al.h>
#include <AL/alc.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <cstdio>

namespace kestrava {

namespace {

// A file that does not open or decode leaves `pcm` empty.
void decodeOgg(const std::string& path, std::vector<unsigned char>& pcm, int& format,
               int& frequency) {
    pcm.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return;
    }
    OggVorbis_File stream;
    if (ov_open(file, &stream, nullptr, 0) != 0) {
        // A failed open leaves the file with us, and no stream to read.
        std::fclose(file);
        return;
    }
    const vorbis_info* info = ov_info(&stream, -1);
    if (info == nullptr) {
        ov_clear(&stream);
        return;
    }
    format = info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    frequency = static_cast<int>(info->rate);
    char chunk[32768];
    for (;;) {
        int logicalStream = 0;
        const long got = ov_read(&stream, chunk, sizeof chunk, 0, 2, 1, &logicalStream);
        if (got <= 0) {
            break; // end of stream, or a decoder error: keep what came so far
        }
        pcm.insert(pcm.end(), chunk, chunk + got);
    }
    ov_clear(&stream);
}

} // namespace

void SoundPlayer::init() {
    // One device per process: a second init (a test reloading the store)
    // reuses the context the first one made current.
    if (alcGetCurrentContext() == nullptr) {
        device_ = alcOpenDevice("");
        context_ = device_ != nullptr ? alcCreateContext(device_, nullptr) : nullptr;
        if (context_ != nullptr) {
            alcMakeContextCurrent(context_);
        }
    }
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

SoundPlayer::~SoundPlayer() {
    if (context_ != nullptr) {
        alcMakeContextCurrent(context_);
        alDeleteSources(kSources, sources_.data());
        for (Clip& c : clips_) {
            alDeleteBuffers(1, &c.buffer);
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_ != nullptr) {
        alcCloseDevice(device_);
    }
}

void SoundPlayer::loadOgg(Sound sound, const std::string& path) {
    std::vector<unsigned char> pcm;
    int format = 0;
    int frequency = 0;
    decodeOgg(path, pcm, format, frequency);
    loadPcm(sound, std::move(pcm), format, frequency);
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
    alSourcei(source, AL_BUFFER, static_cast<ALint>(c.pcm.empty() ? 0 : c.buffer));
    if (!c.pcm.empty()) {
        alSourcePlay(source);
    }
}

void SoundPlayer::play() {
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
    alListenerf(AL_GAIN, gain < 0.0f ? 0.0f : gain);
}

} // namespace kestrava
