// The shot: one OpenAL buffer and one source, filled by decoding an Ogg
// Vorbis file whole with libvorbisfile. Without an output device, or without
// a readable file, every call is harmless and the game runs silent.
#pragma once

#include <AL/alc.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kestrava {

class SoundPlayer {
  public:
    SoundPlayer() = default;
    // Closes the device this player opened, so OpenAL has nothing left to
    // complain about at exit.
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Opens the default device and context, makes the buffer and the source.
    void init();
    // Decodes the file into pcm and uploads it; a file that is missing or not
    // Ogg Vorbis leaves the sound empty.
    void loadOgg(const std::string& path);
    // Starts the shot, restarting it when it still plays.
    void play();

    const std::vector<unsigned char>& pcm() const { return pcm_; }
    int format() const { return format_; }
    int frequency() const { return frequency_; }
    std::uint32_t source() const { return source_; }
    std::uint32_t buffer() const { return buffer_; }

  private:
    std::uint32_t buffer_ = 0;
    std::uint32_t source_ = 0;
    std::vector<unsigned char> pcm_;
    int format_ = 0;
    int frequency_ = 0;
    // Set only when this player opened them (not when it reused a context).
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
};

} // namespace kestrava
