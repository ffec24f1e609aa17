// Reading files and streams whole, sized up front when the stream can seek.
#include "files/FileBytes.h"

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

} // namespace kestrava
