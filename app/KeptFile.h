// One small file the game keeps for the player (settings, best score) in a
// folder of its own: a bounded read at start, then writes of the file's whole
// text, atomic, only when the text changed and at most once a second, and a
// last write at exit. It says once, on stderr, when the folder cannot be
// written; it never stops the game. What the text means is the caller's.
#pragma once

#include "files/SmallFile.h"

#include <cstdint>
#include <string>

namespace kestrava {

class KeptFile {
  public:
    // Larger files are refused unread: no file of ours comes near it.
    static constexpr std::size_t kLargestFile = 64 * 1024;
    static constexpr std::uint64_t kWriteIntervalMs = 1000;

    // An empty folder (no home to keep it in) keeps nothing and says so once.
    // `what` names the contents in messages: "settings", "the best score".
    KeptFile(std::string folder, std::string name, std::string what);

    const std::string& path() const { return path_; }
    SmallFile read(std::string& bytes);
    // The text the file holds as read: keeping the same text writes nothing.
    void markStored(const std::string& bytes) {
        stored_ = bytes;
        haveStored_ = true;
    }
    // Creates the folder; says once when it or the file cannot be written.
    void checkWritable();

    // Takes the current text; writes it when it differs from the file's and a
    // second has passed since the last write (else a later call does it). At
    // exit, a `nowMs` of kNow writes at once.
    void keep(const std::string& bytes, std::uint64_t nowMs);
    static constexpr std::uint64_t kNow = ~std::uint64_t{0};

  private:
    void write(std::uint64_t nowMs);
    void sayNotKept(const std::string& reason);

    std::string folder_;
    std::string path_;
    std::string what_;
    std::string wanted_;
    std::string stored_;
    bool haveWanted_ = false;
    bool haveStored_ = false;
    bool lastWriteFailed_ = false;
    bool saidNotKept_ = false;
    std::uint64_t lastWriteMs_ = 0;
    bool everWritten_ = false;
};

} // namespace kestrava
