// The exit as the player sees it: starts the real game, lets it play, asks
// its window to close the way a window manager's close button does
// (closewindow: WM_DELETE_WINDOW), then measures from that request until
// the window is gone from the screen (unmapped or destroyed, as the X server
// reports it) and until the process has ended. Several runs on a quiet
// machine, then as many beside busy loops; prints each run and min, median
// and max. It judges nothing: a run that fails is reported and counted out.
// Takes any build of the game (Release or sanitizer); needs a display of its
// own (tests/e2e/own_display.sh or xvfb-run -a).
//
//   bench_exit GAME [--data DIR] [--runs N] [--busy N] [--play SECONDS]
//              [--closewindow PATH]
//
// --data defaults to GAME's folder's data/, --runs to 5, --busy (loops
// spinning on the CPU for the loaded runs; 0: quiet runs only) to
// $KESTRAVA_BENCH_BUSY or 2, --play to 3 s.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Hang guards only: a game that shows no window or never ends within these
// is reported as a failed run, not measured.
constexpr auto kWindowWait = std::chrono::seconds(120);
constexpr auto kExitWait = std::chrono::seconds(300);

struct Options {
    std::string game;
    std::string data;
    std::string closeWindow = KESTRAVA_CLOSEWINDOW;
    int runs = 5;
    int busy = 2;
    double playSeconds = 3.0;
};

struct Run {
    // closewindow's own time to deliver a request, measured just before on
    // a window of the bench's: the part of the figures below that is not
    // the game's.
    double requestMs = -1;
    double windowGoneMs = -1;
    double processGoneMs = -1;
    int status = -1;
};

pid_t spawn(const std::vector<std::string>& args, const std::string& log = {}) {
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!log.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// Windows come and go while the tree is walked: a window gone in between
// is simply not the one looked for.
int ignoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

std::optional<long> windowPid(Display* display, Window window) {
    static const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::optional<long> pid;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && format == 32 && count == 1) {
        pid = *reinterpret_cast<long*>(data);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return pid;
}

// The game's shown window: a top-level window of `pid`, titled Kestrava,
// viewable. 0 when there is none yet.
Window findGameWindow(Display* display, pid_t pid) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
        return 0;
    }
    for (unsigned i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attributes{};
        if (windowPid(display, children[i]) != pid ||
            XGetWindowAttributes(display, children[i], &attributes) == 0 ||
            attributes.map_state != IsViewable) {
            continue;
        }
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
            if (std::strcmp(name, "Kestrava") == 0) {
                found = children[i];
            }
            XFree(name);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

// Unmapped (hidden) or destroyed: either way off the screen.
bool isGone(const XEvent& event, Window window) {
    return (event.type == UnmapNotify && event.xunmap.window == window) ||
           (event.type == DestroyNotify && event.xdestroywindow.window == window);
}

int pidfdOpen(pid_t pid) {
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

// Milliseconds from starting closewindow on `probe` (an unmapped window of
// the bench's own, which gets every client message sent to it) to the
// request's arrival; negative when none came within the hang guard.
double requestMs(const Options& options, Display* display, Window probe) {
    const auto start = Clock::now();
    const pid_t closer = spawn({options.closeWindow, std::to_string(probe)});
    double ms = -1;
    while (closer > 0 && ms < 0 && Clock::now() - start < kWindowWait) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == ClientMessage && event.xclient.window == probe) {
                ms = msSince(start);
            }
        }
        pollfd fd = {ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, 100);
    }
    if (closer > 0) {
        waitpid(closer, nullptr, 0);
    }
    return ms;
}

// One game: started in a fresh home, played, asked to close, timed.
Run runOnce(const Options& options, Display* display, Window probe, int index) {
    Run run;
    const fs::path home = fs::temp_directory_path() / ("kestrava-exit-" + std::to_string(getpid()) +
                                                       "-" + std::to_string(index));
    fs::remove_all(home);
    fs::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    const std::string log = (home / "game.log").string();
    const pid_t pid =
        spawn({options.game, "--data", options.data, "--size", "640x360", "--seed", "1"}, log);
    if (pid < 0) {
        std::fprintf(stderr, "cannot start %s\n", options.game.c_str());
        return run;
    }
    const int pidfd = pidfdOpen(pid);
    Window window = 0;
    const auto started = Clock::now();
    while (window == 0 && Clock::now() - started < kWindowWait) {
        window = findGameWindow(display, pid);
        if (window == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    if (window == 0) {
        std::fprintf(stderr, "run %d: no game window within the hang guard (%lld s); log %s\n",
                     index, static_cast<long long>(kWindowWait.count()), log.c_str());
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        close(pidfd);
        return run;
    }
    // Told of the unmap and the destruction from here on.
    XSelectInput(display, window, StructureNotifyMask);
    XSync(display, False);
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(options.playSeconds));

    // The clock starts as closewindow is started, so the figures include
    // its own start and connection (requestMs): everything after is watched
    // at once, the window's events as they come.
    run.requestMs = requestMs(options, display, probe);
    const auto closed = Clock::now();
    const pid_t closer = spawn({options.closeWindow, std::to_string(window)});
    int closerFd = closer > 0 ? pidfdOpen(closer) : -1;
    if (closer < 0) {
        std::fprintf(stderr, "run %d: cannot start %s\n", index, options.closeWindow.c_str());
    }
    const auto takeEvents = [&] {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (isGone(event, window) && run.windowGoneMs < 0) {
                run.windowGoneMs = msSince(closed);
            }
        }
    };
    while (run.processGoneMs < 0 && Clock::now() - closed < kExitWait) {
        takeEvents();
        pollfd fds[3] = {
            {ConnectionNumber(display), POLLIN, 0}, {pidfd, POLLIN, 0}, {closerFd, POLLIN, 0}};
        poll(fds, closerFd >= 0 ? 3 : 2, 100);
        if (closerFd >= 0 && (fds[2].revents & POLLIN) != 0) {
            int status = 1;
            waitpid(closer, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                std::fprintf(stderr, "run %d: closewindow failed\n", index);
            }
            close(closerFd);
            closerFd = -1;
        }
        if ((fds[1].revents & POLLIN) != 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            run.processGoneMs = msSince(closed);
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
    }
    if (closerFd >= 0) {
        waitpid(closer, nullptr, 0);
        close(closerFd);
    }
    if (run.processGoneMs < 0) {
        std::fprintf(stderr, "run %d: still running after the hang guard (%lld s); killed\n", index,
                     static_cast<long long>(kExitWait.count()));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    } else {
        // The server drops a dead client's window: when no unmap came before
        // the exit, its destruction is on the way.
        XSync(display, False);
        takeEvents();
    }
    close(pidfd);
    if (run.status != 0) {
        std::fprintf(stderr, "run %d: the game exited with status %d; log %s\n", index, run.status,
                     log.c_str());
    } else {
        fs::remove_all(home);
    }
    return run;
}

void printSeries(const char* what, std::vector<double> ms) {
    std::erase_if(ms, [](double t) { return t < 0; });
    if (ms.empty()) {
        std::printf("  %-16s no run measured\n", what);
        return;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("  %-16s min %8.1f  median %8.1f  max %8.1f ms  (%zu runs)\n", what, ms.front(),
                ms[ms.size() / 2], ms.back(), ms.size());
}

std::vector<Run> runSeries(const Options& options, Display* display, Window probe, int busy,
                           int& index) {
    std::vector<pid_t> loops;
    for (int i = 0; i < busy; ++i) {
        const pid_t loop = fork();
        if (loop == 0) {
            // An atomic step is progress the compiler must keep.
            std::atomic<unsigned long> spins{0};
            for (;;) {
                spins.fetch_add(1, std::memory_order_relaxed);
            }
        }
        loops.push_back(loop);
    }
    std::vector<Run> runs;
    for (int i = 0; i < options.runs; ++i) {
        runs.push_back(runOnce(options, display, probe, index++));
        const Run& run = runs.back();
        std::printf("  run %d: request delivered %6.1f ms, window gone %8.1f ms, process gone "
                    "%8.1f ms, status %d\n",
                    i + 1, run.requestMs, run.windowGoneMs, run.processGoneMs, run.status);
        std::fflush(stdout);
    }
    for (const pid_t loop : loops) {
        if (loop > 0) {
            kill(loop, SIGKILL);
            waitpid(loop, nullptr, 0);
        }
    }
    return runs;
}

void summarise(const std::vector<Run>& runs) {
    std::vector<double> request;
    std::vector<double> window;
    std::vector<double> process;
    for (const Run& run : runs) {
        request.push_back(run.requestMs);
        window.push_back(run.windowGoneMs);
        process.push_back(run.processGoneMs);
    }
    printSeries("request (alone)", request);
    printSeries("window gone", window);
    printSeries("process gone", process);
}

bool parse(int argc, char** argv, Options& options) {
    if (const char* busy = std::getenv("KESTRAVA_BENCH_BUSY")) {
        options.busy = std::atoi(busy);
    }
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--data" && hasValue) {
            options.data = argv[++i];
        } else if (arg == "--runs" && hasValue) {
            options.runs = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--busy" && hasValue) {
            options.busy = std::max(0, std::atoi(argv[++i]));
        } else if (arg == "--play" && hasValue) {
            options.playSeconds = std::max(0.0, std::atof(argv[++i]));
        } else if (arg == "--closewindow" && hasValue) {
            options.closeWindow = argv[++i];
        } else if (options.game.empty() && !arg.starts_with("--")) {
            options.game = fs::absolute(arg).string();
        } else {
            return false;
        }
    }
    if (options.game.empty()) {
        return false;
    }
    if (options.data.empty()) {
        options.data = (fs::path(options.game).parent_path() / "data").string();
    }
    options.data = fs::absolute(options.data).string();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s GAME [--data DIR] [--runs N] [--busy N] [--play SECONDS] "
                     "[--closewindow PATH]\n",
                     argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no display: run under own_display.sh or xvfb-run -a\n");
        return 1;
    }
    XSetErrorHandler(ignoreXErrors);
    const Window probe =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSync(display, False);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                             "XDG_PICTURES_DIR", "WAYLAND_DISPLAY"}) {
        unsetenv(name);
    }
    // A sanitizer build's exit is measured without the leak check, which
    // the game's tests leave off too; the wave writer or no sound card
    // would change what closing the device costs.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);

    std::printf("exit after a close request: %s, %d runs each, %.1f s of play\n",
                options.game.c_str(), options.runs, options.playSeconds);
    int index = 0;
    std::printf("quiet\n");
    const std::vector<Run> quiet = runSeries(options, display, probe, 0, index);
    std::vector<Run> loaded;
    if (options.busy > 0) {
        std::printf("beside %d busy loops\n", options.busy);
        loaded = runSeries(options, display, probe, options.busy, index);
    }
    std::printf("quiet\n");
    summarise(quiet);
    if (options.busy > 0) {
        std::printf("beside %d busy loops\n", options.busy);
        summarise(loaded);
    }
    XCloseDisplay(display);
    return 0;
}
