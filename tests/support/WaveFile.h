// A WAV file as a Recording, for tests that listen to what OpenAL Soft's
// wave writer recorded of the real game: 16-bit and 32-bit float samples,
// plain or WAVE_FORMAT_EXTENSIBLE (the writer's own), one or two channels.
// A data chunk whose size was never written (the writer is killed before it
// closes the file) runs to the end of the file. It writes nothing.
#pragma once

#include "MixRecording.h"

#include <string>

namespace kestrava::testing {

// False with `error` saying why when the file is not such a WAV file.
bool readWaveFile(const std::string& path, Recording& out, std::string& error);

} // namespace kestrava::testing
