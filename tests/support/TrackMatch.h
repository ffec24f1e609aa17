// A music track held against a recording of the mix: the track decoded and
// played on past its loop's end as a player loops it; how loud and how
// faithfully a stretch of the recording is that track; where in a recording
// the track's first frame sounded; and the largest step between neighbouring
// samples, which a click at a seam would raise. Left channels only: a track
// played centred reaches the left output unchanged. It plays nothing.
#pragma once

#include "MixRecording.h"

#include <string>
#include <vector>

namespace kestrava::testing {

struct Track {
    std::vector<double> left; // the whole file, decoded
    long long loopStart = 0;
    long long loopFrames = 0;

    // The sample a player that began at frame 0 plays `frame` frames later:
    // silence before the start, round the loop after its end.
    double at(long long frame) const;
    // Root mean square over the loop: the track's level as a player hears it.
    double loopLevel() const;
};

// Empty when the file cannot be read or decoded.
Track loadTrack(const std::string& path);

// The gain at which the track, whose frame 0 sounded at recording frame
// `offset`, explains the recording over [from, to), and how well (1: exactly
// that track, 0: unrelated).
struct Match {
    double gain = 0.0;
    double correlation = 0.0;
};
Match matchTrack(const Recording& rec, std::size_t from, std::size_t to, const Track& track,
                 long long offset);

// The recording frame at which the track's frame 0 sounded, found as the
// best match of the recording's [from, from + length) with the track begun
// anywhere from recording frame `from - latest` to `from`; -1 when the
// recording is too short.
long long findTrackStart(const Recording& rec, std::size_t from, std::size_t length,
                         const Track& track, std::size_t latest);

// The largest |sample i - sample i-1| of channel c over [from, to).
double largestStep(const Recording& rec, int c, std::size_t from, std::size_t to);

} // namespace kestrava::testing
