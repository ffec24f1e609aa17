// The shot on OpenAL, decoded whole with libvorbisfile. Without a device the
// AL calls find no context and change nothing (the names stay 0); a file
// that is missing or not Ogg Vorbis leaves the buffer empty. Nothing printed.
#include "assets/SoundPlayer.h"

#include <AL/al.h>
#include <AL/alc.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <cstdio>

namespace kestrava {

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
    ALuint name = buffer_;
    alGenBuffers(1, &name);
    buffer_ = name;
    name = source_;
    alGenSources(1, &name);
    source_ = name;
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSource3f(source_, AL_POSITION, 0.0f, 0.0f, 0.0f);
}

SoundPlayer::~SoundPlayer() {
    if (context_ != nullptr) {
        alcMakeContextCurrent(context_);
        alDeleteSources(1, &source_);
        alDeleteBuffers(1, &buffer_);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_ != nullptr) {
        alcCloseDevice(device_);
    }
}

void SoundPlayer::loadOgg(const std::string& path) {
    pcm_.clear();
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
    format_ = info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    frequency_ = static_cast<int>(info->rate);
    char chunk[32768];
    for (;;) {
        int logicalStream = 0;
        const long got = ov_read(&stream, chunk, sizeof chunk, 0, 2, 1, &logicalStream);
        if (got <= 0) {
            break; // end of stream, or a decoder error: keep what came so far
        }
        pcm_.insert(pcm_.end(), chunk, chunk + got);
    }
    ov_clear(&stream);
    alBufferData(buffer_, format_, pcm_.data(), static_cast<ALsizei>(pcm_.size()), frequency_);
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer_));
}

void SoundPlayer::play() {
    // A playing source restarts from its beginning: one shot at a time.
    alSourcePlay(source_);
}

} // namespace kestrava
