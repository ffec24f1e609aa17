// Music tracks seconds long cut from the generator's minutes-long ones, for
// tests that must hear a track come round its loop without waiting minutes
// for it: a stretch of the real track, made into a seamless loop and encoded
// as the generator encodes its music, in a copy of a data folder. It plays
// nothing and leaves the folder it copies as it was.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kestrava::testing {

// The track `file` cut to a loop of `seconds`, taken `from` seconds into
// the long track's loop.
struct ShortTrack {
    std::string file;
    double from = 0.0;
    double seconds = 0.0;
};

// Copies the data folder `from` to `to` (whatever `to` held goes) and there
// replaces each track listed by its short loop. Empty on success, otherwise
// what went wrong.
std::string copyDataWithShortTracks(const std::filesystem::path& from,
                                    const std::filesystem::path& to,
                                    const std::vector<ShortTrack>& tracks);

} // namespace kestrava::testing
