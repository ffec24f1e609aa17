// The exit's promptness, told without the clock: a stop asked of the late
// skies' worker while maps are still queued ends it before it reads another,
// so the game's exit never waits for skies no one will see, and the stop
// hands the shell the worker's thread to raise its priority. No GL: no map
// gets as far as an upload. It does not cover a map the worker has begun
// (the decode's own stop: tests/assets).
#include "assets/LateCubeMaps.h"
#include "assets/Texture.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

namespace kestrava {
namespace {

namespace fs = std::filesystem;

// Only ends a hang: the waits below take milliseconds.
constexpr auto kHangGuard = std::chrono::minutes(10);

// The worker's background set-up, which it runs before its first map after
// the first frame: it holds the worker there until the test lets it go.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool reached = false;
    bool open = false;
};
Gate gate;

void waitAtGate() {
    std::unique_lock lock(gate.mutex);
    gate.reached = true;
    gate.changed.notify_all();
    gate.changed.wait_for(lock, kHangGuard, [] { return gate.open; });
}

// What the stop set-up was handed: the thread it names, by that thread's
// own name at the time (the worker's, if the id is right and it still runs).
std::string stoppedThreadName;
int stopSetups = 0;

void noteStoppedThread(long threadId) {
    ++stopSetups;
    std::ifstream comm("/proc/self/task/" + std::to_string(threadId) + "/comm");
    std::getline(comm, stoppedThreadName);
}

// Known by its name, as top -H shows it: whether the worker has ended,
// without joining it.
bool workerRuns() {
    for (const fs::directory_entry& task : fs::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name == LateCubeMaps::kWorkerName) {
            return true;
        }
    }
    return false;
}

// How many files were opened in the watched folder since the last call.
int opensSeen(int watch) {
    alignas(inotify_event) char buffer[4096];
    int opens = 0;
    for (ssize_t got; (got = read(watch, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            opens += (event->mask & IN_OPEN) != 0 ? 1 : 0;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return opens;
}

TEST(ExitStop, AStopAskedWhileMapsAreQueuedEndsTheWorkerBeforeItReadsAnother) {
    const fs::path dir =
        fs::temp_directory_path() / ("kestrava-exit-stop-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // Eight maps the worker would read one after another; what their files
    // hold does not matter, only whether they are opened.
    std::array<Texture, 8> skies;
    LateCubeMaps late;
    for (std::size_t i = 0; i < skies.size(); ++i) {
        const auto paths =
            Texture::cubeMapPaths("sky" + std::to_string(i), ".png", dir.string() + "/");
        for (const std::string& path : paths) {
            std::ofstream(path) << "a face";
        }
        late.add(&skies[i], paths);
    }
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, dir.c_str(), IN_OPEN), 0);
    gate.reached = false;
    gate.open = false;
    late.setBackgroundSetup(waitAtGate);
    late.setStopSetup(noteStoppedThread);
    stopSetups = 0;
    stoppedThreadName.clear();

    // The first frame is out: the worker starts and comes to the queue.
    late.framePresented();
    {
        std::unique_lock lock(gate.mutex);
        ASSERT_TRUE(gate.changed.wait_for(lock, kHangGuard, [] { return gate.reached; }))
            << "hang guard: the worker never came to the queue";
    }
    late.requestStop();
    // Handed the worker itself, still running, to raise its priority.
    EXPECT_EQ(stopSetups, 1);
    EXPECT_EQ(stoppedThreadName, LateCubeMaps::kWorkerName);
    {
        std::lock_guard lock(gate.mutex);
        gate.open = true;
    }
    gate.changed.notify_all();
    // It ends by itself, before anything waits for it.
    const auto guard = std::chrono::steady_clock::now() + kHangGuard;
    while (workerRuns() && std::chrono::steady_clock::now() < guard) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(workerRuns()) << "hang guard: the stopped worker never ended";
    EXPECT_EQ(opensSeen(watch), 0) << "face files read after the stop";
    late.clear();
    close(watch);
    fs::remove_all(dir);
}

} // namespace
} // namespace kestrava
