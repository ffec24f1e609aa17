// The caller's thread only decides what to write and when; the writer thread
// does the folder, the lock, the merge and the atomic write, and reports
// back. A failed write is retried when the text changes again or at exit, so
// an unwritable folder costs one refused open per change, and a disk that was
// full for a moment still gets the last text.
#include "files/KeptFile.h"

#include "files/AtomicWrite.h"
#include "files/Folders.h"
#include "files/SetAside.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kestrava {

namespace {

// Holds an exclusive lock on an open lock file until it goes out of scope.
class FileLock {
  public:
    explicit FileLock(const std::string& path) {
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ < 0) {
            error_ = errno;
            return;
        }
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                error_ = errno;
                ::close(fd_);
                fd_ = -1;
                return;
            }
        }
    }
    ~FileLock() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    int error() const { return error_; }

  private:
    int fd_ = -1;
    int error_ = 0;
};

} // namespace

KeptFile::KeptFile(std::string folder, std::string name, std::string what, Merge merge)
    : folder_(std::move(folder)), what_(std::move(what)), merge_(std::move(merge)) {
    if (!folder_.empty()) {
        path_ = folder_ + "/" + name;
    }
}

KeptFile::~KeptFile() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    if (writer_.joinable()) {
        writer_.join();
    }
}

SmallFile KeptFile::read(std::string& bytes) {
    if (path_.empty()) {
        bytes.clear();
        return SmallFile::Missing;
    }
    return readSmallFile(path_, kLargestFile, bytes);
}

void KeptFile::markStored(const std::string& bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    stored_ = bytes;
    haveStored_ = true;
}

void KeptFile::checkWritable() {
    if (path_.empty()) {
        sayNotKept("no home folder is known");
        return;
    }
    std::string error;
    if (!makeFolders(folder_, 0700, error)) {
        sayNotKept(error);
        return;
    }
    // access() answers with the process's real rights, a read-only mount
    // included; the first write has the last word.
    if (::access(folder_.c_str(), W_OK | X_OK) != 0) {
        sayNotKept("cannot write in " + folder_);
    }
}

std::string KeptFile::setAsideUnusable(std::string& error) {
    const std::string aside = path_.empty() ? std::string() : setAside(path_, error);
    if (aside.empty()) {
        refuseWrites_ = true;
    }
    return aside;
}

void KeptFile::keep(const std::string& bytes, std::uint64_t nowMs) {
    if (refuseWrites_ || path_.empty()) {
        return;
    }
    const bool atExit = nowMs == kNow;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (haveHanded_ && bytes == handed_ && !(atExit && lastWriteFailed_)) {
            return; // written, under way, or refused already until it changes
        }
        if (!haveHanded_ && haveStored_ && bytes == stored_) {
            return;
        }
    }
    if (!everHanded_ || atExit || nowMs >= lastHandMs_ + kWriteIntervalMs) {
        everHanded_ = true;
        lastHandMs_ = nowMs;
        hand(bytes);
    }
}

void KeptFile::hand(const std::string& bytes) {
    handed_ = bytes;
    haveHanded_ = true;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (haveStored_ && bytes == stored_ && !busy_ && !job_) {
            return;
        }
        job_ = bytes;
    }
    if (!writer_.joinable()) {
        writer_ = std::thread([this] { writerLoop(); });
    }
    changed_.notify_all();
}

void KeptFile::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !job_ && !busy_; });
}

void KeptFile::writerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return job_.has_value() || stop_; });
        if (!job_) {
            return;
        }
        const std::string bytes = std::move(*job_);
        job_.reset();
        busy_ = true;
        lock.unlock();
        std::string written;
        std::string error;
        const bool ok = writeNow(bytes, written, error);
        if (!ok) {
            sayNotKept("cannot write " + path_ + ": " + error);
        }
        lock.lock();
        busy_ = false;
        lastWriteFailed_ = !ok;
        if (ok) {
            stored_ = written;
            haveStored_ = true;
        }
        changed_.notify_all();
    }
}

bool KeptFile::writeNow(const std::string& bytes, std::string& written, std::string& error) {
    if (!makeFolders(folder_, 0700, error)) {
        return false;
    }
    if (!merge_) {
        written = bytes;
        return writeFileAtomically(path_, bytes, error);
    }
    const FileLock held(path_ + ".lock");
    if (held.error() != 0) {
        error = std::string("cannot lock ") + path_ + ".lock: " + std::strerror(held.error());
        return false;
    }
    written = bytes;
    std::string onDisk;
    const SmallFile status = readSmallFile(path_, kLargestFile, onDisk);
    std::optional<std::string> merged;
    if (status == SmallFile::Read && (merged = merge_(onDisk, bytes))) {
        if (*merged == onDisk) {
            written = onDisk;
            return true;
        }
        written = *merged;
    } else if (status == SmallFile::Read || status == SmallFile::TooLarge ||
               status == SmallFile::Unreadable) {
        // Something that is not ours appeared while the game ran: it is kept.
        std::string why;
        const std::string aside = setAside(path_, why);
        if (aside.empty()) {
            error = "it holds something else and cannot be set aside: " + why;
            return false;
        }
        std::fprintf(stderr, "kestrava: %s: not %s; set aside as %s\n", path_.c_str(),
                     what_.c_str(), aside.c_str());
    }
    return writeFileAtomically(path_, written, error);
}

void KeptFile::sayNotKept(const std::string& reason) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (saidNotKept_) {
            return;
        }
        saidNotKept_ = true;
    }
    std::fprintf(stderr, "kestrava: %s; %s will not be kept\n", reason.c_str(), what_.c_str());
}

} // namespace kestrava
