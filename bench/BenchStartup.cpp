// Start-up time: from exec to the first presented frame, for the game on a
// cold start (no mesh cache files) and a warm one, against a bare GL window
// presenting one cleared frame, all in one run so machine noise hits them
// alike. Prints medians and ratios. Run under a display (xvfb-run).
//
//   bench_startup BUILD_DIR [RUNS]
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Wall milliseconds from spawning `program` in `dir` until it exits; negative
// when it could not run or failed.
double timeRun(const std::string& program, const fs::path& dir) {
    const fs::path previous = fs::current_path();
    fs::current_path(dir);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    int status = 1;
    if (spawned == 0) {
        waitpid(pid, &status, 0);
    }
    const auto end = std::chrono::steady_clock::now();
    fs::current_path(previous);
    if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1.0;
    }
    return std::chrono::duration<double, std::milli>(end - start).count();
}

void removeCaches(const fs::path& data) {
    for (const auto& entry : fs::directory_iterator(data)) {
        if (entry.path().extension() == ".bin") {
            fs::remove(entry.path());
        }
    }
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s BUILD_DIR [RUNS]\n", argv[0]);
        return 2;
    }
    const fs::path build = fs::absolute(argv[1]);
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    const std::string game = (build / "bench" / "bench_first_frame").string();
    const std::string bare = (build / "bench" / "bench_bare_window").string();

    // A private copy of the data, so cold starts never touch the build's caches.
    const fs::path work =
        fs::temp_directory_path() / ("kestrava-startup-" + std::to_string(getpid()));
    fs::create_directories(work);
    fs::copy(build / "data", work / "data", fs::copy_options::recursive);
    removeCaches(work / "data");
    // A home of its own: the runs keep settings and must not change the real ones.
    setenv("HOME", (work / "home").c_str(), 1);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        unsetenv(name);
    }

    std::vector<double> bareMs, coldMs, warmMs;
    // Interleaved, so a burst of load on the machine spreads over all three.
    for (int i = 0; i < runs; ++i) {
        bareMs.push_back(timeRun(bare, work));
        removeCaches(work / "data");
        coldMs.push_back(timeRun(game, work));
        warmMs.push_back(timeRun(game, work));
    }
    fs::remove_all(work);
    for (const auto* series : {&bareMs, &coldMs, &warmMs}) {
        if (std::any_of(series->begin(), series->end(), [](double t) { return t < 0; })) {
            std::fprintf(stderr, "a run failed (is a display reachable?)\n");
            return 1;
        }
    }
    const double b = median(bareMs);
    const double c = median(coldMs);
    const double w = median(warmMs);
    std::printf("start-up to first presented frame, median of %d runs\n", runs);
    std::printf("  bare GL window  %8.1f ms  1.00x\n", b);
    std::printf("  game, warm      %8.1f ms  %.2fx   (target 3x)\n", w, w / b);
    std::printf("  game, cold      %8.1f ms  %.2fx   (target 5x)\n", c, c / b);
    return 0;
}
