// The frame's cost on this machine: the real paint of a full scene (50
// enemies ahead, 50 missiles, three explosions, fires and the panel shown)
// against the bare pipeline (bind the framebuffer object, clear, copy the
// colour target to the window as one quad, swap), in the same run, at
// 1280x720 and 1920x1080. Prints frames per second and the ratio of frame
// times, medians of several runs. Not a test; run under Xvfb with a screen
// of at least 1920x1080, from anywhere (it changes to the build folder).
#include "app/GlContextRequest.h"
#include "assets/AssetStore.h"
#include "game/GameState.h"
#include "game/Paint.h"
#include "game/Startup.h"
#include "render/Frame.h"

#include <GL/glew.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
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
    game.enemies.update(game.cameraOffset, game.missiles, game.explosions, game.score, false);
    game.missiles.update(game.cameraOffset, 1000.0f, false);
}

// The floor any frame pays: the offscreen target bound and cleared, then
// copied to the window by the fixed-function pipeline.
void bareFrame(int width, int height) {
    AssetStore& store = *AssetStore::instance();
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const GLuint colour = store.colourTarget(w, h)->glName();
    const GLuint depth =
        store.depthTarget(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height))
            ->glName();
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, store.framebuffer());
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, colour,
                              0);
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_TEXTURE_2D, depth, 0);
    glDrawBuffer(GL_COLOR_ATTACHMENT0_EXT);
    glViewport(0, 0, width, height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    glDrawBuffer(GL_BACK);
    store.useProgram(nullptr);
    glDisable(GL_DEPTH_TEST);
    copyToWindow(w, h, colour);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Seconds per frame, glFinish before every clock reading.
double secondsPerFrame(SDL_Window* window, const std::function<void()>& frame) {
    glFinish();
    const auto start = Clock::now();
    for (int i = 0; i < kFramesPerRun; ++i) {
        frame();
        SDL_GL_SwapWindow(window);
    }
    glFinish();
    return std::chrono::duration<double>(Clock::now() - start).count() / kFramesPerRun;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void measure(SDL_Window* window, int width, int height) {
    SDL_SetWindowSize(window, width, height);
    SDL_PumpEvents();
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    const auto full = [w, h] { paintFrame(w, h); };
    const auto bare = [w, h] { bareFrame(w, h); };
    // Warm up both: the targets are made at the new size, the shaders jitted.
    secondsPerFrame(window, full);
    secondsPerFrame(window, bare);
    std::vector<double> fullTimes;
    std::vector<double> bareTimes;
    for (int run = 0; run < kRuns; ++run) {
        fullTimes.push_back(secondsPerFrame(window, full));
        bareTimes.push_back(secondsPerFrame(window, bare));
    }
    const double f = median(fullTimes);
    const double b = median(bareTimes);
    std::printf("%dx%d  full scene %6.1f fps (%5.1f ms)  bare pipeline %6.1f fps (%5.1f ms)  "
                "ratio %.2f\n",
                w, h, 1.0 / f, 1000.0 * f, 1.0 / b, 1000.0 * b, f / b);
}

} // namespace

int main() {
    std::filesystem::current_path(KESTRAVA_BUILD_DIR);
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
    startGame({.dataDirectory = KESTRAVA_BUILD_DIR "/data/"});
    fillScene();
    std::printf("median of %d runs of %d frames each, vsync off\n", kRuns, kFramesPerRun);
    measure(window, 1280, 720);
    measure(window, 1920, 1080);
    return 0;
}
