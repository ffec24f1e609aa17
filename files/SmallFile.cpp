// Through the system calls themselves, so the type is known before a single
// byte is read. The open never waits: a FIFO opened for reading blocks until
// a writer comes, which for a FIFO in a settings file's place is never.
#include "files/SmallFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kestrava {

SmallFile readSmallFile(const std::string& path, std::size_t limit, std::string& out) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return errno == ENOENT || errno == ENOTDIR ? SmallFile::Missing : SmallFile::Unreadable;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return SmallFile::NotAFile;
    }
    // The size is only a hint (the file may grow while read): the loop stops
    // one byte past the limit whatever it says.
    out.resize(limit + 1);
    std::size_t got = 0;
    while (got < out.size()) {
        const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            ::close(fd);
            out.clear();
            return SmallFile::Unreadable;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    out.resize(got);
    if (got > limit) {
        out.clear();
        return SmallFile::TooLarge;
    }
    return SmallFile::Read;
}

} // namespace kestrava
