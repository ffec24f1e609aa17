/* Preloaded into a test or benchmark to make the disk behave like a bad one:
 * KESTRAVA_FULL_DISK=DIR makes every write() into a regular file below DIR
 * fail with ENOSPC (a full disk, without mounting one); KESTRAVA_SLOW_FSYNC_MS=N
 * makes every fsync() and fdatasync() sleep N ms first (a busy disk or a
 * network home). Both are read at each call, so a test can set them while it
 * runs. Everything else goes to the C library untouched. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

/* dlsym hands back an object pointer; ISO C cannot cast it to a function. */
static void find_real(const char* name, void* slot, size_t size) {
    void* found = dlsym(RTLD_NEXT, name);
    memcpy(slot, &found, size);
}

static int below_full_disk(int fd) {
    const char* dir = getenv("KESTRAVA_FULL_DISK");
    if (dir == NULL || dir[0] == '\0') {
        return 0;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return 0;
    }
    char link[64];
    char path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0) {
        return 0;
    }
    path[n] = '\0';
    const size_t length = strlen(dir);
    return strncmp(path, dir, length) == 0 && (path[length] == '/' || path[length] == '\0');
}

static void sleep_if_slow(void) {
    const char* ms = getenv("KESTRAVA_SLOW_FSYNC_MS");
    if (ms != NULL && atoi(ms) > 0) {
        const long total = atol(ms);
        struct timespec wait = {total / 1000, (total % 1000) * 1000000L};
        while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
        }
    }
}

ssize_t write(int fd, const void* bytes, size_t count) {
    static ssize_t (*real)(int, const void*, size_t);
    if (real == NULL) {
        find_real("write", &real, sizeof real);
    }
    if (count > 0 && below_full_disk(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return real(fd, bytes, count);
}

int fsync(int fd) {
    static int (*real)(int);
    if (real == NULL) {
        find_real("fsync", &real, sizeof real);
    }
    sleep_if_slow();
    return real(fd);
}

int fdatasync(int fd) {
    static int (*real)(int);
    if (real == NULL) {
        find_real("fdatasync", &real, sizeof real);
    }
    sleep_if_slow();
    return real(fd);
}
