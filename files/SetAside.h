// Moves a player's file the game could not use out of the way, under a new
// name beside it that says when, so the game's next write never lands on it.
// The bytes stay exactly as they were. Says nothing: the caller tells the
// player where the file went.
#pragma once

#include <string>

namespace kestrava {

// The new name ("settings.ini.bad-2026-12-17_11-30-05"), or empty with the
// reason in `error`. A link is moved as a link; what it leads to is not touched.
std::string setAside(const std::string& path, std::string& error);

} // namespace kestrava
