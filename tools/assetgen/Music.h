// The three sky soundtracks: slow chord pads and textures that loop without a
// seam, one mood each (stormy dark and slow, hills open and bright, mars warm
// and dry), brought to one loudness. Synthesis only; the encoding is Sound's.
#pragma once

#include <cstddef>
#include <vector>

namespace kestrava::assetgen {

constexpr int kMusicRate = 44100;
constexpr int kMusicSeconds = 120;
// Integrated loudness every track is brought to, in LUFS.
constexpr double kMusicLoudness = -20.0;

// The frames a player loops over are [loopStart, loopStart + loopFrames); the
// frames before and after repeat the loop's end and start, so the encoder
// sees the music go on across both edges of the loop and leaves no click
// there (at a file's own edges it would).
struct StereoTrack {
    std::vector<float> left;
    std::vector<float> right;
    std::size_t loopStart = 0;
    std::size_t loopFrames = 0;
};

enum class Mood { Stormy, Hills, Mars };

// A loop of kMusicSeconds of stereo at kMusicRate whose last sample leads
// into the first as any sample into the next: every partial, swell and echo
// completes whole cycles within the loop.
StereoTrack synthesiseMusic(Mood mood);

} // namespace kestrava::assetgen
