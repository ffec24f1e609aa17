/* Preloaded into the game by quit_test.sh, to catch its exit in the middle:
 * every fsync() or fdatasync() of a file or folder below KESTRAVA_HOLD_BELOW
 * first creates the file KESTRAVA_HOLD_HELD, then waits until the file
 * KESTRAVA_HOLD_RELEASE exists, then flushes as usual. So the script sees the
 * moment the game first makes something it keeps durable, and the game
 * stays there while the script looks. Every other call goes through
 * untouched; it never fails a call itself. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static int held_here(int fd) {
    const char* below = getenv("KESTRAVA_HOLD_BELOW");
    if (below == NULL || below[0] == '\0') {
        return 0;
    }
    char link[64];
    char path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    const size_t length = strlen(below);
    return n > 0 && (size_t)n >= length && strncmp(path, below, length) == 0;
}

static void hold(int fd) {
    const char* held = getenv("KESTRAVA_HOLD_HELD");
    const char* release = getenv("KESTRAVA_HOLD_RELEASE");
    if (held == NULL || release == NULL || !held_here(fd)) {
        return;
    }
    const int marker = open(held, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (marker >= 0) {
        close(marker);
    }
    const struct timespec step = {0, 10 * 1000 * 1000};
    while (access(release, F_OK) != 0) {
        nanosleep(&step, NULL);
    }
}

/* dlsym hands back an object pointer; ISO C cannot cast it to a function. */
static int call_real(const char* name, int fd) {
    int (*real)(int) = NULL;
    void* found = dlsym(RTLD_NEXT, name);
    memcpy(&real, &found, sizeof real);
    return real(fd);
}

int fsync(int fd) {
    hold(fd);
    return call_real("fsync", fd);
}

int fdatasync(int fd) {
    hold(fd);
    return call_real("fdatasync", fd);
}
