// A bounded read for the small files a person may have edited, damaged or
// replaced by something that is not a file at all (settings, the best score,
// user-dirs.dirs). It never blocks on a FIFO or a device and never reads more
// than one byte past its limit. What the bytes mean is the caller's.
#pragma once

#include <cstddef>
#include <string>

namespace kestrava {

enum class SmallFile { Read, Missing, NotAFile, TooLarge, Unreadable };

// Reads a regular file of at most `limit` bytes into `out`. A larger file is
// refused after reading at most `limit` + 1 bytes of it, never all of it.
SmallFile readSmallFile(const std::string& path, std::size_t limit, std::string& out);

} // namespace kestrava
