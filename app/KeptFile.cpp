// Writes go through writeFileAtomically, so a crash mid-write leaves the
// previous file whole. A failed write is retried only when the text changes
// again, so an unwritable folder costs one refused open per change.
#include "app/KeptFile.h"

#include "files/AtomicWrite.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace kestrava {

KeptFile::KeptFile(std::string folder, std::string name, std::string what)
    : folder_(std::move(folder)), what_(std::move(what)) {
    if (!folder_.empty()) {
        path_ = folder_ + "/" + name;
    }
}

SmallFile KeptFile::read(std::string& bytes) {
    if (path_.empty()) {
        bytes.clear();
        return SmallFile::Missing;
    }
    return readSmallFile(path_, kLargestFile, bytes);
}

void KeptFile::checkWritable() {
    if (path_.empty()) {
        sayNotKept("no home folder is known");
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        sayNotKept("cannot create " + folder_ + ": " + error.message());
        return;
    }
    // access() answers with the process's real rights, a read-only mount
    // included; the first write has the last word.
    if (::access(folder_.c_str(), W_OK | X_OK) != 0) {
        sayNotKept("cannot write in " + folder_);
    }
}

void KeptFile::keep(const std::string& bytes, std::uint64_t nowMs) {
    if (haveStored_ && bytes == stored_) {
        haveWanted_ = false;
        return;
    }
    if (!haveWanted_ || bytes != wanted_) {
        wanted_ = bytes;
        haveWanted_ = true;
        lastWriteFailed_ = false;
    } else if (lastWriteFailed_) {
        return; // refused already; tried again when the text changes
    }
    if (!everWritten_ || nowMs == kNow || nowMs >= lastWriteMs_ + kWriteIntervalMs) {
        write(nowMs);
    }
}

void KeptFile::write(std::uint64_t nowMs) {
    everWritten_ = true;
    lastWriteMs_ = nowMs;
    if (path_.empty()) {
        lastWriteFailed_ = true;
        return;
    }
    std::error_code ignored;
    std::filesystem::create_directories(folder_, ignored);
    std::string error;
    if (!writeFileAtomically(path_, wanted_, error)) {
        lastWriteFailed_ = true;
        sayNotKept("cannot write " + path_ + ": " + error);
        return;
    }
    stored_ = wanted_;
    haveStored_ = true;
    haveWanted_ = false;
}

void KeptFile::sayNotKept(const std::string& reason) {
    if (saidNotKept_) {
        return;
    }
    saidNotKept_ = true;
    std::fprintf(stderr, "kestrava: %s; %s will not be kept\n", reason.c_str(), what_.c_str());
}

} // namespace kestrava
