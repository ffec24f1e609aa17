// Reading files and streams whole, sized up front when the stream can seek;
// bounded reads and atomic writes through the system calls themselves, which
// say why they failed and can flush to the disk.
#include "mesh/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace kestrava {

namespace {

// Far beyond any asset of the game; larger streams are read in chunks.
constexpr std::streamoff kLargestPresized = std::streamoff{1} << 30;

bool readStreamBytesUnchecked(std::istream& in, std::string& out) {
    out.clear();
    std::streambuf* buf = in.rdbuf();
    if (!in.good() || buf == nullptr) {
        return false;
    }
    const std::streamoff here = buf->pubseekoff(0, std::ios::cur, std::ios::in);
    const std::streamoff last = buf->pubseekoff(0, std::ios::end, std::ios::in);
    // A seek is only a hint: a directory opened as a file reports an end far
    // past anything readable, and sizing a buffer by it would not fit in memory.
    if (here >= 0 && last >= here && last - here <= kLargestPresized) {
        buf->pubseekoff(here, std::ios::beg, std::ios::in);
        out.resize(static_cast<std::size_t>(last - here));
        const std::streamsize got =
            buf->sgetn(out.data(), static_cast<std::streamsize>(out.size()));
        out.resize(static_cast<std::size_t>(got));
    }
    // Whatever is left (a stream that cannot seek, or one that grew) is read
    // in chunks.
    char chunk[65536];
    for (;;) {
        const std::streamsize got = buf->sgetn(chunk, sizeof chunk);
        if (got <= 0) {
            break;
        }
        out.append(chunk, static_cast<std::size_t>(got));
    }
    in.setstate(std::ios::eofbit);
    return !in.bad();
}

} // namespace

bool readStreamBytes(std::istream& in, std::string& out) {
    // The file buffer throws when the system refuses a read (a directory
    // opened as a file does); that is a read error like any other.
    try {
        return readStreamBytesUnchecked(in, out);
    } catch (const std::ios_base::failure&) {
        out.clear();
        in.setstate(std::ios::badbit);
        return false;
    }
}

bool readFileBytes(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in.good()) {
        return false;
    }
    return readStreamBytes(in, out);
}

SmallFile readSmallFile(const std::string& path, std::size_t limit, std::string& out) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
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

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
    // The process id keeps two running games from writing one temporary file.
    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    int failure = 0;
    while (done < bytes.size() && failure == 0) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno != EINTR) {
            failure = errno;
        } else if (n > 0) {
            done += static_cast<std::size_t>(n);
        }
    }
    // Without the flush a crash soon after the rename can leave the new name
    // on an empty file, losing the old contents too.
    if (failure == 0 && ::fsync(fd) != 0) {
        failure = errno;
    }
    if (::close(fd) != 0 && failure == 0) {
        failure = errno;
    }
    if (failure == 0 && ::rename(temp.c_str(), path.c_str()) != 0) {
        failure = errno;
    }
    if (failure != 0) {
        ::unlink(temp.c_str());
        error = std::strerror(failure);
        return false;
    }
    return true;
}

} // namespace kestrava
