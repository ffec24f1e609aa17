// The one way the game writes a file: whole, to a temporary file beside the
// target, flushed to the disk and renamed over it, so a crash at any moment
// leaves either the old file or the new one whole. No reading here.
#pragma once

#include <string>
#include <string_view>

namespace kestrava {

// False with the system's reason in `error`; the temporary file is then
// removed.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

} // namespace kestrava
