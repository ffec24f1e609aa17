// Whole-file reads into a caller's buffer (reused across calls to spare fresh
// memory), a bounded read for small files a person may have edited or
// damaged, and the one atomic file write every file of the game goes through.
// No parsing here.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

namespace kestrava {

// False when the file does not open; `out` then is left as it was.
bool readFileBytes(const std::string& path, std::string& out);

// Reads `in` from its position to its end into `out`. False on a read error.
bool readStreamBytes(std::istream& in, std::string& out);

enum class SmallFile { Read, Missing, NotAFile, TooLarge, Unreadable };

// Reads a regular file of at most `limit` bytes into `out`. A larger file is
// refused after reading at most `limit` + 1 bytes of it, never all of it.
SmallFile readSmallFile(const std::string& path, std::size_t limit, std::string& out);

// Writes `bytes` to a temporary file beside `path`, flushes it to the disk and
// renames it over `path`, so a crash at any moment leaves either the old file
// or the new one whole. False with the system's reason in `error`; the
// temporary file is then removed.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

} // namespace kestrava
