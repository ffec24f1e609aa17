// Whole-file and whole-stream reads into a caller's buffer (reused across
// calls to spare fresh memory), for the game's assets. Bounded reads of the
// player's small files are SmallFile.h's; writes are AtomicWrite.h's. No
// parsing here.
#pragma once

#include <istream>
#include <string>

namespace kestrava {

// False when the file does not open; `out` then is left as it was.
bool readFileBytes(const std::string& path, std::string& out);

// Reads `in` from its position to its end into `out`. False on a read error.
bool readStreamBytes(std::istream& in, std::string& out);

} // namespace kestrava
