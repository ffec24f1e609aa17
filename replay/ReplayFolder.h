// Recorded games on disk: where finished games are kept (the newest five in
// one folder, the newest named last.kreplay, the older ones previous-1.kreplay
// (the one before) to previous-4.kreplay), and reading one to play. Each is
// written whole through the atomic writer; the oldest is dropped only when a
// new one is about to take its place.
#pragma once

#include "replay/ReplayFile.h"

#include <string>
#include <string_view>

namespace kestrava {

inline constexpr int kKeptReplays = 5;

// Moves each kept game one place older and writes `bytes` as last.kreplay,
// creating the folder. False, with a reason, when that fails; a game that
// could not move keeps its place, and the new one is then not written over it.
bool keepReplay(const std::string& folder, std::string_view bytes, std::string& error);

// Reads and decodes a replay file of at most a size no real game comes near;
// false with the reason in a few words.
bool loadReplay(const std::string& path, Replay& replay, std::string& reason);

} // namespace kestrava
