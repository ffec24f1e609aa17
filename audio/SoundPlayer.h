// The game's sound effects on OpenAL: the shot and the blast, each decoded
// whole from Ogg Vorbis (audio/OggDecoder) into its own buffer, played on a
// small pool of sources so that rapid shots and several blasts overlap. A
// blast is placed relative to the listener. It plays through whatever
// context is current (audio/AudioDevice's, or a test's) and opens none; the
// listener's gain is the master (everything, music included), the effects'
// own gain the player's effects volume. Without an output device, or without
// a readable file, every call is harmless and the game runs silent. It knows
// nothing of the game's state or settings.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kestrava {

enum class Sound { Shot = 0, Blast = 1 };

class SoundPlayer {
  public:
    // Enough for a held fire button at any repeat rate plus a few blasts:
    // the shot lasts about a third of a second.
    static constexpr int kSources = 8;
    // Within this distance (world units) a blast plays at full loudness;
    // beyond it the loudness falls as reference / distance.
    static constexpr float kBlastReferenceDistance = 20.0f;

    SoundPlayer() = default;
    ~SoundPlayer() { close(); }
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Makes the buffers and sources on the current context.
    void init();
    // Deletes them, while their context is still current (before the
    // device stops); init may make them again.
    void close();
    // Decodes the file into the sound's pcm and uploads it; a file that is
    // missing or not Ogg Vorbis leaves that sound empty.
    void loadOgg(Sound sound, const std::string& path);
    // Uploads signed 16-bit little-endian samples as they are (mono or stereo
    // by `format`); the decoder's output takes the same way.
    void loadPcm(Sound sound, std::vector<unsigned char> pcm, int format, int frequency);

    // Starts the shot, centred, on a free source (the oldest when all play).
    void playShot();
    // Starts the blast at (x, y, z) relative to the listener: x right, y up,
    // -z ahead, as the eye sees it.
    void playBlast(double x, double y, double z);
    // The master gain, 0 (silent) to 1 (as recorded): every sound, music too.
    void setGain(float gain);
    // The gain of the shot and the blast alone, 0 to 1.
    void setEffectsGain(float gain);

    const std::vector<unsigned char>& pcm(Sound sound) const { return clip(sound).pcm; }
    int format(Sound sound) const { return clip(sound).format; }
    int frequency(Sound sound) const { return clip(sound).frequency; }
    std::uint32_t buffer(Sound sound) const { return clip(sound).buffer; }
    const std::array<std::uint32_t, kSources>& sources() const { return sources_; }

  private:
    struct Clip {
        std::uint32_t buffer = 0;
        std::vector<unsigned char> pcm;
        int format = 0;
        int frequency = 0;
    };
    const Clip& clip(Sound sound) const { return clips_[static_cast<int>(sound)]; }
    Clip& clip(Sound sound) { return clips_[static_cast<int>(sound)]; }
    // A source that is not playing, else the one started longest ago.
    std::uint32_t takeSource();
    void start(std::uint32_t source, const Clip& clip);

    std::array<Clip, 2> clips_;
    std::array<std::uint32_t, kSources> sources_{};
    // Start order of each source, to find the oldest when all are busy.
    std::array<std::uint64_t, kSources> startedAt_{};
    std::uint64_t starts_ = 0;
    float effectsGain_ = 1.0f;
};

} // namespace kestrava
