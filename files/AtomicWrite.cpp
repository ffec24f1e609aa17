// Through the system calls themselves, which say why they failed and can
// flush to the disk. The temporary name is random and opened exclusively,
// never through a link: two copies of the game (even two sandboxes where both
// are process 2) never share one, and a link planted under that name is not
// followed.
#include "files/AtomicWrite.h"

#include "files/PathParts.h"
#include "files/RenameNoReplace.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace kestrava {

namespace {

std::string randomSuffix() {
    std::uint64_t value = 0;
    if (::getrandom(&value, sizeof value, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof value)) {
        // No entropy yet (early boot): time and process still differ enough
        // for O_EXCL to settle the rest.
        static std::uint64_t counter = 0;
        value = static_cast<std::uint64_t>(
                    std::chrono::steady_clock::now().time_since_epoch().count()) ^
                (static_cast<std::uint64_t>(::getpid()) << 40) ^ ++counter;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

bool writeAll(int fd, std::string_view bytes, int& failure) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            failure = n < 0 ? errno : EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The rename itself is only on the disk once its folder is: without this a
// power cut can bring back the old file after the game said it was saved.
int syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    int failure = 0;
    // Some file systems cannot sync a folder and say so; their renames are
    // as safe as they get.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
        failure = errno;
    }
    ::close(fd);
    return failure;
}

// A temporary file beside `target` holding `bytes`, flushed, with `mode`.
// Empty on failure, with the reason in `failure`.
std::string writeTemporary(const std::string& target, std::string_view bytes,
                           const struct stat* old, int& failure) {
    const PathParts parts = splitPath(target);
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temp = parts.folder + "/." + parts.name + ".tmp-" + randomSuffix();
        // A new file gets what the umask allows; a replaced one starts closed
        // and takes the old file's mode below.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    old != nullptr ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST) {
            failure = errno;
            return {};
        }
    }
    if (fd < 0) {
        failure = EEXIST;
        return {};
    }
    failure = 0;
    if (old != nullptr) {
        // Root writing a player's file must not hand it to root: the owner
        // is kept where the system allows it, and silently not otherwise.
        if (old->st_uid != ::geteuid() || old->st_gid != ::getegid()) {
            [[maybe_unused]] const int ignored = ::fchown(fd, old->st_uid, old->st_gid);
        }
        if (::fchmod(fd, old->st_mode & 07777) != 0) {
            failure = errno;
        }
    }
    // Without the flush a crash soon after the rename can leave the new name
    // on an empty file, losing the old contents too.
    if (failure == 0 && writeAll(fd, bytes, failure) && ::fsync(fd) != 0) {
        failure = errno;
    }
    if (::close(fd) != 0 && failure == 0) {
        failure = errno;
    }
    if (failure != 0) {
        ::unlink(temp.c_str());
        return {};
    }
    return temp;
}

// Follows `path`'s links to the name that holds (or will hold) the file: a
// settings file linked into a dotfiles folder is written there. Empty with
// the reason in `failure` for a loop or an unreadable link.
std::string followLinks(const std::string& path, struct stat& info, bool& exists, int& failure) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        if (::lstat(current.c_str(), &info) != 0) {
            exists = false;
            if (errno == ENOENT) {
                return current;
            }
            failure = errno;
            return {};
        }
        exists = true;
        if (!S_ISLNK(info.st_mode)) {
            return current;
        }
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1,
                           '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
            failure = length < 0 ? errno : ENAMETOOLONG;
            return {};
        }
        target.resize(static_cast<std::size_t>(length));
        current = target.front() == '/' ? target : splitPath(current).folder + "/" + target;
    }
    failure = ELOOP;
    return {};
}

// The target and, when it exists, its status; a refusal fills `error`.
bool findTarget(const std::string& path, std::string& target, struct stat& info, bool& exists,
                std::string& error) {
    int failure = 0;
    target = followLinks(path, info, exists, failure);
    if (target.empty()) {
        error = std::strerror(failure);
        return false;
    }
    // A folder, a FIFO or a device in the file's place is the player's; the
    // game does not replace it.
    if (exists && !S_ISREG(info.st_mode)) {
        error = "it is not a regular file";
        return false;
    }
    return true;
}

} // namespace

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
    std::string target;
    struct stat info {};
    bool exists = false;
    if (!findTarget(path, target, info, exists, error)) {
        return false;
    }
    int failure = 0;
    const std::string temp = writeTemporary(target, bytes, exists ? &info : nullptr, failure);
    if (temp.empty()) {
        error = std::strerror(failure);
        return false;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        failure = errno;
        ::unlink(temp.c_str());
        error = std::strerror(failure);
        return false;
    }
    if ((failure = syncFolder(splitPath(target).folder)) != 0) {
        error = std::strerror(failure);
        return false;
    }
    return true;
}

NewFile writeNewFileAtomically(const std::string& path, std::string_view bytes,
                               std::string& error) {
    std::string target;
    struct stat info {};
    bool exists = false;
    if (!findTarget(path, target, info, exists, error)) {
        return NewFile::Failed;
    }
    if (exists) {
        return NewFile::Exists;
    }
    int failure = 0;
    const std::string temp = writeTemporary(target, bytes, nullptr, failure);
    if (temp.empty()) {
        error = std::strerror(failure);
        return NewFile::Failed;
    }
    failure = renameWithoutReplacing(temp, target);
    if (failure != 0) {
        ::unlink(temp.c_str());
    }
    if (failure == EEXIST) {
        return NewFile::Exists;
    }
    if (failure == 0) {
        failure = syncFolder(splitPath(target).folder);
    }
    if (failure != 0) {
        error = std::strerror(failure);
        return NewFile::Failed;
    }
    return NewFile::Written;
}

} // namespace kestrava
