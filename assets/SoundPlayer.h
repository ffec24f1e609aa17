// The shot: one OpenAL buffer and one source, filled by decoding an Ogg
// Vorbis file whole with libvorbisfile. Without an output device, or without
// a readable file, every call is harmless and the game runs silent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestrava {

class SoundPlayer {
  public:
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
};

} // namespace kestrava
