// The frame's cost on this machine: the real paint of a full scene (50
// enemies ahead, 50 missiles, three explosions, fires and the panel shown)
// against two floors in the same run, at 1280x720 and 1920x1080: the game's
// own (clear the window, swap) and the one the game stood on while it drew
// into an offscreen target (bind a framebuffer object, clear it, copy its
// colour to the window as one quad, swap), kept so figures from before and
// after can be compared. Prints frames per second and the ratios of frame
// times, medians of several runs. "bench_frame passes" also times each pass
// of the full scene with glFinish between passes (which costs llvmpipe
// its overlap, so the passes add up to more than the frame). Not a test; run
// under Xvfb with a screen of at least 1920x1080, from anywhere (it changes
// to the build folder). "bench_frame steady [SECONDS]" plays the game
// instead (ticks on the 30 ms clock, fire, turns, blasts, enemies kept at
// 50) at 1280x720 for SECONDS (default 60), and prints how steady the frame
// time is: median, 99th percentile, worst, and frames over one tick; then
// the same with the soundtrack streaming, and the ratios of the two.
// "bench_frame keep [SECONDS]" plays the same game twice while keeping its
// best score in a scratch folder, as the shell does: first written on the
// frame (the way the game wrote it before its writer thread), then through
// KeptFile, and prints both with the ratio of their worst frames. Preload
// tests/support's slow disk (KESTRAVA_SLOW_FSYNC_MS) to see a busy disk.
#include "app/AllocatorTuning.h"
#include "app/GlContextRequest.h"
#include "app/ThreadPriority.h"
#include "assets/AssetStore.h"
#include "audio/Audio.h"
#include "files/AtomicWrite.h"
#include "files/KeptFile.h"
#include "game/Controls.h"
#include "game/GameState.h"
#include "game/Music.h"
#include "game/Paint.h"
#include "game/Startup.h"
#include "game/Tick.h"
#include "home/BestScore.h"
#include "math/Random.h"
#include "render/Frame.h"
#include "render/FramePasses.h"
#include "render/GlState.h"

#include <GL/glew.h>
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace kestrava;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 5;
constexpr int kFramesPerRun = 40;

void fillScene() {
    GameState& game = gameState();
    game.showFires = 1;
    game.panelVisible = true;
    for (int i = 0; i < 50; ++i) {
        game.enemies.spawn(
            Vec3(-24.0 + 12.0 * (i % 5), -8.0 + 4.0 * (i / 5 % 5), 80.0 + 20.0 * (i / 25)));
        game.missiles.fire(Vec3(-10.0 + 0.4 * i, 5.0, 55.0 + i), Vec3(0.0, 0.0, 1.0), Mat4());
    }
    for (int i = 0; i < 3; ++i) {
        Explosion blast;
        blast.start(Vec3(-12.0 + 12.0 * i, 0.0, 70.0));
        for (int step = 0; step < 4 * (i + 1); ++step) {
            blast.step();
        }
        game.explosions.push_back(blast);
    }
}

// The floor the game stands on: the window's buffers cleared (the swap
// follows in secondsPerFrame).
void windowFloorFrame(int width, int height) {
    glViewport(0, 0, width, height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The floor of the game's old offscreen pass, owned here since the game no
// longer has one: a colour and a depth texture on a framebuffer object,
// bound and cleared, then copied to the window by the fixed-function
// pipeline.
class OffscreenFloor {
  public:
    OffscreenFloor(int width, int height) : width_(width), height_(height) {
        colour_ = makeTarget(GL_RGBA8, GL_RGBA);
        depth_ = makeTarget(GL_DEPTH_COMPONENT, GL_DEPTH_COMPONENT);
        glGenFramebuffersEXT(1, &framebuffer_);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer_);
        glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D,
                                  colour_, 0);
        glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_TEXTURE_2D,
                                  depth_, 0);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    }
    ~OffscreenFloor() {
        glDeleteFramebuffersEXT(1, &framebuffer_);
        const GLuint textures[2] = {colour_, depth_};
        glDeleteTextures(2, textures);
    }
    OffscreenFloor(const OffscreenFloor&) = delete;
    OffscreenFloor& operator=(const OffscreenFloor&) = delete;

    void frame() const {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer_);
        glDrawBuffer(GL_COLOR_ATTACHMENT0_EXT);
        glViewport(0, 0, width_, height_);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        glDrawBuffer(GL_BACK);
        setupHudPass();
        // An opaque copy: the HUD's blend would only add its cost.
        glDisable(GL_BLEND);
        setTexture2D(colour_);
        const float w = static_cast<float>(width_);
        const float h = static_cast<float>(height_);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0.0, w, 0.0, h, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glBegin(GL_QUADS);
        glTexCoord2f(0.0f, 0.0f);
        glVertex2f(0.0f, 0.0f);
        glTexCoord2f(0.0f, 1.0f);
        glVertex2f(0.0f, h);
        glTexCoord2f(1.0f, 1.0f);
        glVertex2f(w, h);
        glTexCoord2f(1.0f, 0.0f);
        glVertex2f(w, 0.0f);
        glEnd();
        glBindTexture(GL_TEXTURE_2D, 0);
    }

  private:
    GLuint makeTarget(GLint internalFormat, GLenum format) const {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width_, height_, 0, format, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_TEXTURE_2D);
        return name;
    }

    int width_;
    int height_;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    GLuint framebuffer_ = 0;
};

// The wall clock, and the CPU time of every thread of the process
// (llvmpipe's included), which other programs on a shared machine disturb
// far less than the wall clock.
struct Stamp {
    Clock::time_point wall;
    double cpu = 0.0;

    static Stamp now() {
        timespec cpuTime{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuTime);
        return {Clock::now(), static_cast<double>(cpuTime.tv_sec) + 1e-9 * cpuTime.tv_nsec};
    }
};

struct FrameCost {
    double wall = 0.0;
    double cpu = 0.0;
};

// The swap and what the shell does after it: the late skies' schedule.
void presentFrame(SDL_Window* window) {
    SDL_GL_SwapWindow(window);
    AssetStore::instance()->framePresented();
}

// Seconds per frame, glFinish before every clock reading.
FrameCost secondsPerFrame(SDL_Window* window, const std::function<void()>& frame) {
    glFinish();
    const Stamp start = Stamp::now();
    for (int i = 0; i < kFramesPerRun; ++i) {
        frame();
        presentFrame(window);
    }
    glFinish();
    const Stamp end = Stamp::now();
    return {std::chrono::duration<double>(end.wall - start.wall).count() / kFramesPerRun,
            (end.cpu - start.cpu) / kFramesPerRun};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Per-pass seconds of one run, wall and CPU, the swap last.
constexpr int kSwapSlot = kFramePassCount;
using PassTimes = std::array<double, kFramePassCount + 1>;
constexpr std::array kPassNames = {"clear",  "sky",   "ship",  "missiles",  "enemies",
                                   "blasts", "glows", "fires", "HUD+panel", "swap"};
static_assert(kPassNames.size() == kFramePassCount + 1, "a name for every pass and the swap");

PassTimes wallTotals;
PassTimes cpuTotals;
Stamp passStart;

void addPass(int slot) {
    const Stamp now = Stamp::now();
    wallTotals[slot] += std::chrono::duration<double>(now.wall - passStart.wall).count();
    cpuTotals[slot] += now.cpu - passStart.cpu;
    passStart = now;
}

void finishPass(FramePass pass) {
    glFinish();
    addPass(static_cast<int>(pass));
}

void runPasses(SDL_Window* window, int width, int height) {
    wallTotals.fill(0.0);
    cpuTotals.fill(0.0);
    setFramePassListener(finishPass);
    for (int i = 0; i < kFramesPerRun; ++i) {
        glFinish();
        passStart = Stamp::now();
        paintFrame(width, height);
        presentFrame(window);
        glFinish();
        addPass(kSwapSlot);
    }
    setFramePassListener(nullptr);
}

void printPasses(SDL_Window* window, int width, int height) {
    std::array<std::vector<double>, kFramePassCount + 1> wall;
    std::array<std::vector<double>, kFramePassCount + 1> cpu;
    for (int run = 0; run < kRuns; ++run) {
        runPasses(window, width, height);
        for (std::size_t p = 0; p < wall.size(); ++p) {
            wall[p].push_back(wallTotals[p] / kFramesPerRun);
            cpu[p].push_back(cpuTotals[p] / kFramesPerRun);
        }
    }
    double wallSum = 0.0;
    double cpuSum = 0.0;
    std::printf("  pass        wall ms   cpu ms  (per frame, median, glFinish after each)\n");
    for (std::size_t p = 0; p < wall.size(); ++p) {
        const double w = 1000.0 * median(wall[p]);
        const double c = 1000.0 * median(cpu[p]);
        wallSum += w;
        cpuSum += c;
        std::printf("  %-10s %8.2f %8.2f\n", kPassNames[p], w, c);
    }
    std::printf("  %-10s %8.2f %8.2f\n", "sum", wallSum, cpuSum);
}

void measure(SDL_Window* window, int width, int height, bool passes) {
    SDL_SetWindowSize(window, width, height);
    SDL_PumpEvents();
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    const OffscreenFloor offscreen(w, h);
    const std::array<std::function<void()>, 3> frames = {[w, h] { paintFrame(w, h); },
                                                         [w, h] { windowFloorFrame(w, h); },
                                                         [&offscreen] { offscreen.frame(); }};
    // Warm up each: the shaders jitted, the targets touched once.
    for (const auto& frame : frames) {
        secondsPerFrame(window, frame);
    }
    std::array<std::vector<double>, 3> wall;
    std::array<std::vector<double>, 3> cpu;
    for (int run = 0; run < kRuns; ++run) {
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const FrameCost cost = secondsPerFrame(window, frames[i]);
            wall[i].push_back(cost.wall);
            cpu[i].push_back(cost.cpu);
        }
    }
    const double f = median(wall[0]);
    const double b = median(wall[1]);
    const double o = median(wall[2]);
    std::printf("%dx%d  full scene %6.1f fps (%5.1f ms)\n", w, h, 1.0 / f, 1000.0 * f);
    std::printf("  window floor (clear, swap)      %6.1f fps (%5.1f ms)  full / floor %.2f\n",
                1.0 / b, 1000.0 * b, f / b);
    std::printf("  offscreen floor (bind, clear,   %6.1f fps (%5.1f ms)  full / floor %.2f\n"
                "    copy, swap; the old baseline)\n",
                1.0 / o, 1000.0 * o, f / o);
    const double fc = median(cpu[0]);
    const double bc = median(cpu[1]);
    const double oc = median(cpu[2]);
    std::printf("  cpu of all threads per frame: full %5.1f ms, window floor %5.1f ms (ratio "
                "%.2f), offscreen floor %5.1f ms (ratio %.2f)\n",
                1000.0 * fc, 1000.0 * bc, fc / bc, 1000.0 * oc, fc / oc);
    if (passes) {
        printPasses(window, w, h);
    }
}

// Keeps the field full, as a long game at the highest spawn rate does.
void refillEnemies() {
    GameState& game = gameState();
    for (int i = static_cast<int>(game.enemies.size()); i < 50; ++i) {
        game.enemies.spawn(
            Vec3(-24.0 + 12.0 * (i % 5), -8.0 + 4.0 * (i / 5 % 5), 110.0 + 4.0 * (i % 7)));
    }
}

// Every frame's time, start to start, while the world ticks on the wall
// clock as the shell ticks it. Input follows a fixed pattern: fire every
// 0.3 s, a blast every 2 s, turns left and right for 1.5 s in every 4 s.
struct Steadiness {
    double median = 0.0;
    double worst = 0.0;
};

Steadiness measureSteadiness(SDL_Window* window, double seconds,
                             const std::function<void(std::uint64_t ms)>& afterFrame = {}) {
    SDL_SetWindowSize(window, 1280, 720);
    SDL_PumpEvents();
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    constexpr double kTick = kTickMs / 1000.0;
    std::vector<double> frames;
    const Clock::time_point start = Clock::now();
    double ticked = 0.0;
    Clock::time_point last = start;
    int turnKey = 'j';
    for (;;) {
        const double now = std::chrono::duration<double>(Clock::now() - start).count();
        if (now >= seconds) {
            break;
        }
        while (ticked + kTick <= now) {
            ticked += kTick;
            const int tick = static_cast<int>(ticked / kTick + 0.5);
            if (tick % 10 == 0) {
                onKeyDown('z');
                onKeyUp('z');
            }
            if (tick % 67 == 0) {
                onKeyDown('e');
                onKeyUp('e');
            }
            if (tick % 133 == 0) {
                onKeyDown(turnKey);
            } else if (tick % 133 == 50) {
                onKeyUp(turnKey);
                turnKey = turnKey == 'j' ? 'l' : 'j';
            }
            refillEnemies();
            tickWorld();
        }
        paintFrame(w, h);
        presentFrame(window);
        SDL_PumpEvents();
        if (afterFrame) {
            afterFrame(static_cast<std::uint64_t>(now * 1000.0));
        }
        const Clock::time_point end = Clock::now();
        frames.push_back(std::chrono::duration<double>(end - last).count());
        last = end;
    }
    // The first frames pay for first use of each program.
    const std::size_t warm = std::min<std::size_t>(frames.size(), 10);
    std::vector<double> sorted(frames.begin() + static_cast<std::ptrdiff_t>(warm), frames.end());
    if (sorted.empty()) {
        return {};
    }
    std::sort(sorted.begin(), sorted.end());
    const double p50 = sorted[sorted.size() / 2];
    const double p99 = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    const auto overTick =
        std::count_if(sorted.begin(), sorted.end(), [](double t) { return t > kTick; });
    std::printf(
        "%dx%d, %.0f s, %zu frames: median %.1f ms, 99th percentile %.1f ms (%.2f times the "
        "median), worst %.1f ms, %ld over one %u ms tick\n",
        w, h, seconds, sorted.size(), 1000.0 * p50, 1000.0 * p99, p99 / p50, 1000.0 * sorted.back(),
        static_cast<long>(overTick), kTickMs);
    return {p50, sorted.back()};
}

// The best score kept while the game plays, on the frame and then off it.
void measureKeeping(SDL_Window* window, double seconds) {
    char folderName[] = "/tmp/kestrava-bench-keep-XXXXXX";
    if (::mkdtemp(folderName) == nullptr) {
        std::perror("bench_frame: mkdtemp");
        return;
    }
    const std::string folder = folderName;
    const char* slow = std::getenv("KESTRAVA_SLOW_FSYNC_MS");
    std::printf("best score kept in %s, fsync slowed by %s ms\n", folder.c_str(),
                slow != nullptr ? slow : "no");

    // Before the writer thread: a changed text written, flushed and renamed
    // by the frame itself, at most once a second.
    std::printf("on the frame:   ");
    std::string lastWritten;
    std::uint64_t lastWriteMs = 0;
    gameState().bestScore = 0;
    const Steadiness before = measureSteadiness(window, seconds, [&](std::uint64_t ms) {
        const std::string text = formatBestScore(gameState().bestScore);
        if (text != lastWritten && (lastWritten.empty() || ms >= lastWriteMs + 1000)) {
            std::string error;
            writeFileAtomically(folder + "/best-score-on-frame", text, error);
            lastWritten = text;
            lastWriteMs = ms;
        }
    });

    std::printf("by KeptFile:    ");
    gameState().bestScore = 0;
    Steadiness after;
    {
        KeptFile kept(folder, "best-score", "the best score");
        after = measureSteadiness(window, seconds, [&](std::uint64_t ms) {
            kept.keep(formatBestScore(gameState().bestScore), ms);
        });
        kept.flush();
    }
    if (after.worst > 0.0) {
        std::printf("worst frame on the frame / by KeptFile: %.2f (%.1f ms / %.1f ms); best "
                    "score %u\n",
                    before.worst / after.worst, 1000.0 * before.worst, 1000.0 * after.worst,
                    gameState().bestScore);
    }
    std::filesystem::remove_all(folder);
}

// The same play with the soundtrack off, then streaming on its thread as the
// shell runs it (started after a frame, told each frame what to play). A
// first run warms up: the late skies load during it, which would otherwise
// weigh on whichever run came first.
void measureWithAndWithoutMusic(SDL_Window* window, double seconds) {
    std::printf("warm-up:       ");
    measureSteadiness(window, seconds);
    std::printf("without music: ");
    const Steadiness quiet = measureSteadiness(window, seconds);
    startMusic();
    std::printf("with music:    ");
    const Steadiness music =
        measureSteadiness(window, seconds, [](std::uint64_t) { updateMusic(true); });
    if (quiet.median > 0.0 && quiet.worst > 0.0) {
        std::printf("with / without music: median %.2f, worst %.2f; the music ran dry %u times\n",
                    music.median / quiet.median, music.worst / quiet.worst,
                    Audio::instance()->music().underruns());
    }
}

} // namespace

int main(int argc, char** argv) {
    const bool passes = argc > 1 && std::string_view(argv[1]) == "passes";
    const bool steady = argc > 1 && std::string_view(argv[1]) == "steady";
    const bool keep = argc > 1 && std::string_view(argv[1]) == "keep";
    std::filesystem::current_path(KESTRAVA_BUILD_DIR);
    // As the game runs: the frame's own allocations reuse their pages.
    keepFreedPagesForReuse();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_frame: %s (run it under xvfb-run)\n", SDL_GetError());
        return 1;
    }
    requestGameGlContext();
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1280, 720, SDL_WINDOW_OPENGL);
    if (!window || !SDL_GL_CreateContext(window)) {
        std::fprintf(stderr, "bench_frame: %s\n", SDL_GetError());
        return 1;
    }
    const GLenum status = glewInit();
    if (status != GLEW_OK && status != GLEW_ERROR_NO_GLX_DISPLAY) {
        std::fprintf(stderr, "bench_frame: glewInit failed\n");
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    Audio audio;
    audio.start();
    startGame(
        {.dataDirectory = KESTRAVA_BUILD_DIR "/data/", .backgroundSetup = lowerThisThreadPriority});
    // The same scene and game every run, so that runs can be compared: the
    // field's random draws (the first enemies' drift too) start from one
    // seed, not from the clock.
    seedRandom(5);
    fillScene();
    if (steady || keep) {
        gameState().panelVisible = false;
        const double seconds = argc > 2 ? std::stod(argv[2]) : 60.0;
        if (keep) {
            measureKeeping(window, seconds);
        } else {
            measureWithAndWithoutMusic(window, seconds);
        }
        return 0;
    }
    std::printf("median of %d runs of %d frames each, vsync off\n", kRuns, kFramesPerRun);
    measure(window, 1280, 720, passes);
    measure(window, 1920, 1080, passes);
    return 0;
}
