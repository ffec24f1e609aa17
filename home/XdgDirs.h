// Where a desktop program may keep its files: the home, the XDG base
// directories (config, data, cache) and the user's pictures folder, from the
// environment as the freedesktop.org rules say. The resolution is pure (the
// environment and file text come in as arguments) so tests can table it;
// xdgDirsFromProcess is the one call that reads the real environment. It
// creates no folder and adds no program name: the game's own folders in
// these are PlayerHome's.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kestrava {

// Absolute folders without a trailing slash; empty when no home is known and
// the variable does not name an absolute folder either.
struct XdgDirs {
    std::string home;
    std::string config;
    std::string data;
    std::string cache;
    // The home itself when user-dirs.dirs turns the pictures folder off.
    std::string pictures;
};

// A variable's value, or null when it is not set (getenv's contract).
using EnvLookup = std::function<const char*(const char*)>;

// `userDirs` is the text of $XDG_CONFIG_HOME/user-dirs.dirs, empty when there
// is none.
XdgDirs resolveXdgDirs(const EnvLookup& env, std::string_view userDirs);

// The XDG_PICTURES_DIR line of a user-dirs.dirs text: "$HOME/..." or an
// absolute path in double quotes, shell escapes undone. Nothing for a missing
// or malformed line or a relative path; "$HOME" itself (a disabled folder)
// gives the home.
std::optional<std::string> picturesFromUserDirs(std::string_view text, const std::string& home);

// The process's own environment and user-dirs.dirs; HOME falls back to the
// password database.
XdgDirs xdgDirsFromProcess();

} // namespace kestrava
