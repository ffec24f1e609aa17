// Ogg Vorbis from bytes in memory, through libvorbisfile's callbacks: the
// whole-sound decode the shot and the blast use, and a stream that hands out
// 16-bit PCM a small buffer at a time for the music. It reads no file and
// talks to no audio device, so tests and the fuzzer share it with the game.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct OggVorbis_File; // libvorbisfile's, kept out of this header

namespace kestrava {

// Signed 16-bit little-endian samples, interleaved by channel.
struct DecodedSound {
    std::vector<unsigned char> pcm;
    int channels = 0;
    int rate = 0;
};

// The frames a track repeats, from its LOOPSTART and LOOPLENGTH comments
// (frames); without them, or when they do not fit, the whole stream.
struct LoopRange {
    long long start = 0;
    long long frames = 0;
};

// The whole sound. Bytes that are not an Ogg Vorbis stream leave `pcm` empty;
// a decoder error in the middle keeps what came before it.
DecodedSound decodeOgg(std::span<const unsigned char> bytes);

// Why these bytes cannot be played as a music track (empty when they can):
// not Ogg Vorbis, not mono or stereo, no samples, or cut short (the last page
// is incomplete or does not close the stream).
std::string checkOggTrack(std::span<const unsigned char> bytes);

// Where libvorbisfile's callbacks read within the bytes.
struct OggReader {
    std::span<const unsigned char> bytes;
    std::size_t at = 0;
};

class OggStream {
  public:
    OggStream();
    ~OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    // The bytes must outlive the stream (or the next open). False when they
    // are not an Ogg Vorbis stream of one or two channels.
    bool open(std::span<const unsigned char> bytes);
    void close();
    bool isOpen() const { return open_; }
    int channels() const { return channels_; }
    int rate() const { return rate_; }
    const LoopRange& loop() const { return loop_; }

    // Fills `out` with up to its size in bytes of whole frames, from the
    // stream's start; at the loop's end it goes on from the loop's start,
    // sample-exact, so the loop has no gap. Where the track has frames before
    // its loop (the loop's end once more), the loop's last kSeamFrames fade
    // into those, so the codec's error, which differs between the loop's end
    // and its start, leaves no step at the seam. Returns the bytes written:
    // fewer than asked only when the stream cannot go on.
    std::size_t readLooping(std::span<unsigned char> out);

    static constexpr long long kSeamFrames = 1024;

  private:
    // Reads up to `frames` frames into `into` (appended); false on an error
    // or the stream's end before any.
    bool readFrames(long long frames, std::vector<unsigned char>& into);
    // The loop's last frames faded into those before its start, ready in
    // `pending_`; the decoder then stands at the loop's start.
    void crossSeam(long long fade);

    // Its address is libvorbisfile's data source: the stream does not move.
    OggReader source_;
    std::unique_ptr<OggVorbis_File> file_;
    LoopRange loop_;
    long long position_ = 0;             // the next frame the decoder reads
    std::vector<unsigned char> pending_; // frames made ahead, output first
    std::size_t pendingAt_ = 0;
    bool open_ = false;
    int channels_ = 0;
    int rate_ = 0;
};

} // namespace kestrava
