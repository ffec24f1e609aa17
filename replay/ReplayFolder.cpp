// The shift is done from the oldest place down, so a failure half-way never
// puts two games under one name nor drops one that was still kept. The new
// game never replaces a last.kreplay: where a second copy of the game wrote
// one between the shift and the write, the shift is done again.
#include "replay/ReplayFolder.h"

#include "files/AtomicWrite.h"
#include "files/Folders.h"
#include "files/SmallFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kestrava {

namespace {

// Far above any real game (an hour is a few hundred KiB); larger files are
// refused unread.
constexpr std::size_t kLargestReplay = 16 * 1024 * 1024;

std::string place(const std::string& folder, int age) {
    return folder + (age == 0 ? "/last.kreplay" : "/previous-" + std::to_string(age) + ".kreplay");
}

} // namespace

bool keepReplay(const std::string& folder, std::string_view bytes, std::string& error) {
    // Private to the player, as every folder of ours under the home.
    if (!makeFolders(folder, 0700, error)) {
        return false;
    }
    for (int attempt = 0; attempt < 3; ++attempt) {
        for (int age = kKeptReplays - 2; age >= 0; --age) {
            const std::string from = place(folder, age);
            if (std::rename(from.c_str(), place(folder, age + 1).c_str()) != 0 && errno != ENOENT) {
                error = "cannot move " + from + ": " + std::strerror(errno);
                return false;
            }
        }
        switch (writeNewFileAtomically(place(folder, 0), bytes, error)) {
        case NewFile::Written:
            return true;
        case NewFile::Failed:
            return false;
        case NewFile::Exists:
            break;
        }
    }
    error = "another copy of the game keeps writing " + place(folder, 0);
    return false;
}

bool loadReplay(const std::string& path, Replay& replay, std::string& reason) {
    std::string bytes;
    switch (readSmallFile(path, kLargestReplay, bytes)) {
    case SmallFile::Read:
        return decodeReplay(bytes, replay, reason);
    case SmallFile::Missing:
        reason = "there is no such file";
        break;
    case SmallFile::NotAFile:
        reason = "it is not a regular file";
        break;
    case SmallFile::TooLarge:
        reason = "it is larger than any recorded game";
        break;
    case SmallFile::Unreadable:
        reason = "it cannot be read";
        break;
    }
    return false;
}

} // namespace kestrava
