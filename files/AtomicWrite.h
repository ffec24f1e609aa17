// The one way the game writes a file: whole, to a temporary file beside the
// target, flushed to the disk and renamed over it, so a crash, a full disk or
// a second copy of the game at any moment leaves either the old file or the
// new one whole. A symlink stays a link and its target gets the new bytes; a
// replaced file keeps its permissions. No reading here.
#pragma once

#include <string>
#include <string_view>

namespace kestrava {

// Replaces `path` (or the file its links lead to) with `bytes`. Refuses a path
// that names anything but a regular file or nothing. False with the reason in
// `error`; the temporary file is then removed.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

enum class NewFile { Written, Exists, Failed };

// The same for a file that must not exist yet (a screenshot): an existing
// name is never replaced, and answers Exists so the caller can pick another.
NewFile writeNewFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

} // namespace kestrava
