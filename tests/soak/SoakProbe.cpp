// Preloaded into the game by scripts/soak (never linked into it): a thread
// that answers the soak's memory readings. When the file "request" appears in
// $KESTRAVA_SOAK_PROBE it returns the allocator's free pages to the system
// (malloc_trim) and writes one line to "reply": resident KiB before the trim,
// then the least anonymous resident KiB and live (allocator) KiB after it
// over half a second. Pages of libraries and files are left out: they are
// read in as code runs for the first time, and are not the game's memory. It reads nothing of the
// game's own state and changes nothing but where freed pages sit.
#include "ProbeThread.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

namespace {

// Paths are fixed once at start; plain arrays, so nothing here depends on
// the order of static constructors or allocates in the probe thread.
char request[4096];
char partial[4096];
char reply[4096];
constexpr int kReadings = 5;

// A field of /proc/self/status in KiB ("VmRSS:", "RssAnon:"), -1 if absent.
long statusKiB(const char* field) {
    char text[4096] = {};
    const int fd = open("/proc/self/status", O_RDONLY);
    if (fd < 0) {
        return -1;
    }
    const ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    const char* at = n > 0 ? std::strstr(text, field) : nullptr;
    long kib = -1;
    if (at == nullptr || std::sscanf(at + std::strlen(field), "%ld", &kib) != 1) {
        return -1;
    }
    return kib;
}

void answer() {
    if (access(request, F_OK) != 0) {
        return;
    }
    unlink(request);
    const long before = statusKiB("VmRSS:");
    // The least of a few readings: a frame still in the driver's hands
    // holds memory that is gone a moment later.
    long after = -1;
    unsigned long liveKiB = 0;
    for (int i = 0; i < kReadings; ++i) {
        if (i > 0) {
            usleep(100 * 1000);
        }
        malloc_trim(0);
        const long resident = statusKiB("RssAnon:");
        const struct mallinfo2 m = mallinfo2();
        const unsigned long live = (m.uordblks + m.hblkhd) / 1024;
        after = i == 0 || resident < after ? resident : after;
        liveKiB = i == 0 || live < liveKiB ? live : liveKiB;
    }
    char line[160];
    const int len = std::snprintf(line, sizeof line, "%ld %ld %lu\n", before, after, liveKiB);
    // Written aside and renamed, so the soak never reads half a line.
    const int fd = open(partial, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        return;
    }
    const bool whole = write(fd, line, static_cast<size_t>(len)) == len;
    close(fd);
    if (whole) {
        rename(partial, reply);
    }
}

__attribute__((constructor)) void startProbe() {
    const char* dir = getenv("KESTRAVA_SOAK_PROBE");
    if (dir == nullptr || *dir == '\0') {
        return;
    }
    std::snprintf(request, sizeof request, "%s/request", dir);
    std::snprintf(partial, sizeof partial, "%s/reply.part", dir);
    std::snprintf(reply, sizeof reply, "%s/reply", dir);
    kestrava::soak::startThread([] {
        for (;;) {
            usleep(50 * 1000);
            answer();
        }
    });
}

} // namespace
