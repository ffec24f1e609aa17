// The soundtrack: one Ogg Vorbis track per sky, streamed a small buffer at a
// time from its bytes (audio/OggDecoder) into an OpenAL buffer queue, never
// decoded whole. A track change fades the old one out and the new one in
// over about a second, each on a source of its own; a paused game dims the
// music and a hidden window pauses it. The work (reading a track's file,
// decoding, refilling, fading) runs on a thread of its own, started after the
// game's first frame; tests may drive it step by step instead. A track that
// is missing, empty, cut short or not Ogg Vorbis is silence for its sky and
// one warning naming the file. It knows nothing of skies or settings.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace kestrava {

class MusicPlayer {
  public:
    // Six buffers of 4096 frames: over half a second queued at 44.1 kHz,
    // refilled every kServiceSeconds, so a thread woken ten times late
    // still finds sound queued.
    static constexpr int kBuffers = 6;
    static constexpr std::size_t kBufferFrames = 4096;
    static constexpr double kServiceSeconds = 0.025;
    static constexpr double kFadeSeconds = 1.0;
    // Dimming takes a third of a second, to a quarter of the loudness (-12 dB).
    static constexpr double kDimSeconds = 0.3;
    static constexpr float kDimmedGain = 0.25f;

    MusicPlayer();
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // The file of each track, by number; read only when the track is chosen.
    void setTracks(std::vector<std::string> paths);
    // Makes the sources and buffers on the current OpenAL context; with
    // `ownThread` a thread then serves them every kServiceSeconds,
    // otherwise the caller calls service().
    void start(bool ownThread);
    // Ends the thread and deletes the sources and buffers.
    void stop();

    // What the player should hear; each takes effect at the next service.
    void select(int track); // -1: none
    void setVolume(float gain);
    void setDimmed(bool dimmed);
    void setSuspended(bool suspended);

    // One step of the work, `seconds` after the last: fades, refills,
    // restarts a starved source. The thread calls it; tests may instead.
    void service(double seconds);

    bool started() const { return started_; }
    // How often a playing source ran dry and had to be restarted.
    unsigned underruns() const;
    // The track now fading in or playing, -1 none.
    int currentTrack() const;

  private:
    struct Deck;
    struct Wanted {
        int track = -1;
        float volume = 1.0f;
        bool dimmed = false;
        bool suspended = false;
        bool quit = false;
    };

    void run();
    void changeTrack(int track);
    void load(Deck& deck, int track);
    void fill(Deck& deck, std::uint32_t buffer);
    void refill(Deck& deck);
    void release(Deck& deck);

    std::vector<std::string> paths_;
    std::array<std::unique_ptr<Deck>, 2> decks_;
    int active_ = 0; // the deck fading in or playing
    float dim_ = 1.0f;
    bool suspended_ = false;
    std::set<std::string> warned_;
    std::vector<unsigned char> scratch_;
    bool started_ = false;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    Wanted wanted_;
    unsigned underruns_ = 0;
    int current_ = -1;
    std::thread thread_;
};

} // namespace kestrava
