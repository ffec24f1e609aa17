// One small file kept for the player in a folder of its own: a bounded read
// at start, then writes of the file's whole text, atomic, only when the text
// changed and at most once a second, and a last write at exit. Which file it
// is and where it lies are the caller's. The writes run on a thread of their own, so a slow disk
// never holds up a frame. It says once, on stderr, when the folder or the file
// cannot be written; it never stops the game. What the text means is the
// caller's, and so is the merge of two copies' texts.
#pragma once

#include "files/SmallFile.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace kestrava {

class KeptFile {
  public:
    // Larger files are refused unread: no file of ours comes near it.
    static constexpr std::size_t kLargestFile = 64 * 1024;
    static constexpr std::uint64_t kWriteIntervalMs = 1000;

    // What to write when the file already holds `onDisk` (another copy of the
    // game wrote it) and this copy has `ours`; nothing when `onDisk` is not
    // the caller's text at all (it is then set aside). With a merge, writes
    // hold a lock on a file beside this one (its name + ".lock"), so two
    // copies never interleave a read and a write.
    using Merge = std::function<std::optional<std::string>(const std::string& onDisk,
                                                           const std::string& ours)>;

    // An empty folder (no home to keep it in) keeps nothing and says so once.
    // `what` names the contents in messages: "settings", "the best score".
    KeptFile(std::string folder, std::string name, std::string what, Merge merge = {});
    // Lets the writer finish what it was handed, then ends it. A text held
    // back by the once-a-second rule was never handed: keep(text, kNow)
    // hands it.
    ~KeptFile();
    KeptFile(const KeptFile&) = delete;
    KeptFile& operator=(const KeptFile&) = delete;

    const std::string& path() const { return path_; }
    SmallFile read(std::string& bytes);
    // The text the file holds as read: keeping the same text writes nothing.
    void markStored(const std::string& bytes);
    // Creates the folder (0700, as the XDG rules ask); says once when it or
    // the file cannot be written.
    void checkWritable();
    // Moves the file the game could not use aside: its new name, or empty
    // with the reason in `error`, and then nothing is ever written over it.
    std::string setAsideUnusable(std::string& error);

    // Takes the current text; hands it to the writer when it differs from the
    // file's and a second has passed since the last write (else a later call
    // does it). Never waits for the disk. At exit, a `nowMs` of kNow hands it
    // at once, a text whose write failed included.
    void keep(const std::string& bytes, std::uint64_t nowMs);
    static constexpr std::uint64_t kNow = ~std::uint64_t{0};
    // Waits until the writer is done with everything handed to it: on the
    // disk, or refused and said. It writes nothing itself; at exit,
    // keep(text, kNow) first hands the last text.
    void flush();

  private:
    void hand(const std::string& bytes);
    void writerLoop();
    bool writeNow(const std::string& bytes, std::string& written, std::string& error);
    void sayNotKept(const std::string& reason);

    std::string folder_;
    std::string path_;
    std::string what_;
    Merge merge_;
    bool refuseWrites_ = false;
    bool saidNotKept_ = false;

    // The caller's side, touched only by the thread that calls keep().
    std::string handed_;
    bool haveHanded_ = false;
    std::uint64_t lastHandMs_ = 0;
    bool everHanded_ = false;

    // Shared with the writer.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::string> job_;
    bool busy_ = false;
    bool stop_ = false;
    std::string stored_;
    bool haveStored_ = false;
    bool lastWriteFailed_ = false;
    std::thread writer_;
};

} // namespace kestrava
