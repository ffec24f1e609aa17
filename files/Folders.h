// Creates a folder and the missing folders above it, each with the mode the
// caller gives (0700 under the XDG base directories, as their rules ask).
// Existing folders are left as they are.
#pragma once

#include <string>
#include <sys/types.h>

namespace kestrava {

// False with the reason in `error` when a folder cannot be made or a part of
// the path is not a folder.
bool makeFolders(const std::string& path, mode_t mode, std::string& error);

} // namespace kestrava
