// kestrava-shot --replay: a recorded game played through the real start-up,
// tick and paint, writing every Nth frame and each frame the player took
// with F12 as PNG, and optionally a video through ffmpeg. Parsing of its
// options, and the run; the game itself is not changed by any of it.
#pragma once

#include <string>
#include <vector>

namespace kestrava::shot {

struct ReplayFramesOptions {
    std::string replayFile;
    // Frames go here as frame-TTTTTT.png (the world after tick T) and
    // shot-TTTTTT.png (a recorded F12 at tick T); empty with only a video.
    std::string framesDirectory;
    // A .webm made by ffmpeg from the frames; empty for none.
    std::string videoFile;
    // Zero: the window size the game was recorded in.
    int width = 0;
    int height = 0;
    int every = 1;
};

// The arguments after the program's name, starting with --replay. False
// with a message when they are not "--replay FILE (--frames DIR | --video
// FILE.webm)... [--size WxH] [--every N]".
bool parseReplayFramesArgs(const std::vector<std::string>& args, ReplayFramesOptions& out,
                           std::string& error);

// The process exit status: 0 done, 1 the game or ffmpeg failed or the
// replay diverged, 2 a file that is not a replay.
int renderReplayFrames(const ReplayFramesOptions& options, const std::string& dataDirectory);

} // namespace kestrava::shot
