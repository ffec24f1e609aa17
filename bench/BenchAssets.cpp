// Start-up cost of the asset store and the sounds: loadAll and the audio's
// start timed whole on a cold start (no mesh cache files) and a warm one,
// next to the same work split into PNG decoding, texture uploads, mesh
// parsing or cache reading, shader compiling and sound decoding, and the
// resident memory after it. Each run is its own
// process with its own GL context, on a scratch copy of the generated data.
// Not a test: run it under xvfb-run with ALSOFT_DRIVERS=null.
#include "assets/AssetStore.h"
#include "assets/PngImage.h"
#include "audio/Audio.h"
#include "mesh/Mesh.h"

#include "app/GlContextRequest.h"

#include <GL/glew.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace kestrava;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Both the list that runParts loads and the list whose caches removeCaches deletes: a mesh left
// out here would be neither timed nor made cold.
const char* const kMeshes[] = {"missile.obj",   "spaceship.obj", "spaceship3.obj", "enemy2.obj",
                               "splosion1.obj", "splosion2.obj", "envCube.obj",    "fireball.obj"};
// Three skies of six faces are 18 files; with fire.png and hud.png they make the 20 that the
// printed table names.
const char* const kSkies[] = {"stormy", "hills", "mars"};
const char* const kFaces[] = {"_positive_x", "_positive_y", "_positive_z",
                              "_negative_x", "_negative_y", "_negative_z"};

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Resident and peak resident memory of this process, in MiB.
void residentMiB(double& rss, double& peak) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        double kib = 0;
        // sscanf returns 1 only on the line whose label matches, so the other lines fall through.
        // The kernel gives kB: 204800 becomes 200 MiB. A label that never appears leaves the
        // caller's value as it was.
        if (std::sscanf(line.c_str(), "VmRSS: %lf", &kib) == 1) {
            rss = kib / 1024.0;
        } else if (std::sscanf(line.c_str(), "VmHWM: %lf", &kib) == 1) {
            peak = kib / 1024.0;
        }
    }
}

bool makeContext() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    // SDL reads the GL attributes when the window is created, so the request has to come before
    // SDL_CreateWindow.
    requestGameGlContext();
    SDL_Window* window =
        SDL_CreateWindow("bench", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr || SDL_GL_CreateContext(window) == nullptr) {
        return false;
    }
    const GLenum status = glewInit();
    // GLEW loads the GL functions before it looks for a GLX display, so this error still leaves
    // them usable, as happens under Wayland.
    return status == GLEW_OK || status == GLEW_ERROR_NO_GLX_DISPLAY;
}

// One measured run in this process; prints "key value" lines on stdout.
void runWhole() {
    double rss0 = 0;
    double peak0 = 0;
    residentMiB(rss0, peak0);
    const auto start = Clock::now();
    AssetStore::instance()->loadAll();
    // The sounds, as the game's start-up loads them beside the store.
    Audio audio;
    audio.start();
    audio.effects().loadOgg(Sound::Shot, "data/ELSHOT.ogg");
    audio.effects().loadOgg(Sound::Blast, "data/BLAST.ogg");
    // GL only queues work; without waiting for it here, uploads still pending would be missing
    // from the time.
    glFinish();
    const double ms = msSince(start);
    double rss = 0;
    double peak = 0;
    residentMiB(rss, peak);
    std::printf("loadAll %.3f\nrssBefore %.2f\nrssAfter %.2f\npeakAfter %.2f\n", ms, rss0, rss,
                peak);
}

// Does the start-up work in stages, restarting the clock for each one. Stages that use GL end in
// glFinish, so that their pending work is not charged to the next.
void runParts() {
    AssetStore& store = *AssetStore::instance();
    // These must be the same images the texture stage loads, because the decoding time is later
    // subtracted from that stage's time.
    std::vector<std::string> pngs = {"data/Textures/fire.png", "data/Textures/hud.png"};
    for (const char* sky : kSkies) {
        for (const char* face : kFaces) {
            pngs.push_back(std::string("data/") + sky + face + ".png");
        }
    }
    auto start = Clock::now();
    for (const std::string& path : pngs) {
        const PngImage image = PngImage::decodeFile(path);
        // A width of 0 marks a failed decode. The message goes to stderr, which the parent does
        // not capture, so it cannot disturb the figures.
        if (image.width() == 0) {
            std::fprintf(stderr, "cannot decode %s\n", path.c_str());
        }
    }
    const double decode = msSince(start);

    // This stage decodes the images again on its way to the GPU. The upload figure is the
    // difference: 300 ms here after 200 ms of decoding alone prints as 100.
    start = Clock::now();
    store.addTexture("fire.png");
    store.addTexture("hud.png");
    for (const char* sky : kSkies) {
        store.addCubeMap(sky, ".png");
    }
    glFinish();
    const double textures = msSince(start);

    start = Clock::now();
    for (const char* mesh : kMeshes) {
        const bool instanced = std::strcmp(mesh, "missile.obj") == 0 ||
                               std::strcmp(mesh, "enemy2.obj") == 0 ||
                               std::strncmp(mesh, "splosion", 8) == 0;
        const bool morphing = std::strncmp(mesh, "splosion", 8) == 0;
        store.addMesh(mesh, {instanced, morphing, morphing});
    }
    // Needs both meshes in the store, so it waits until the loop is done: splosion1 is added
    // before its target splosion2.
    store.mesh("splosion1.obj")->setMorphTarget(*store.mesh("splosion2.obj"));
    glFinish();
    const double meshes = msSince(start);

    start = Clock::now();
    // Five sources serve four programs: simpleVs is linked into three of them and fs into two,
    // each loaded once. Here fs is a shader source, not the filesystem alias.
    ShaderSource deformVs, fs, simpleVs, cubeFs, postFs;
    deformVs.load("data/Shaders/Deform.glsl", GL_VERTEX_SHADER);
    fs.load("data/Shaders/FS.glsl", GL_FRAGMENT_SHADER);
    store.deformProgram()->link(deformVs, fs);
    simpleVs.load("data/Shaders/SimpleVS.glsl", GL_VERTEX_SHADER);
    cubeFs.load("data/Shaders/CubeMapFS.glsl", GL_FRAGMENT_SHADER);
    store.cubeMapProgram()->link(simpleVs, cubeFs);
    store.simpleProgram()->link(simpleVs, fs);
    postFs.load("data/Shaders/PostProcessingFS.glsl", GL_FRAGMENT_SHADER);
    store.fireOverlayProgram()->link(simpleVs, postFs);
    glFinish();
    const double shaders = msSince(start);

    start = Clock::now();
    Audio audio;
    audio.start();
    const double soundInit = msSince(start);
    start = Clock::now();
    audio.effects().loadOgg(Sound::Shot, "data/ELSHOT.ogg");
    const double sound = msSince(start);

    std::printf("pngDecode %.3f\ntextureUpload %.3f\nmeshes %.3f\nshaders %.3f\n"
                "soundInit %.3f\nsoundDecode %.3f\n",
                decode, textures - decode, meshes, shaders, soundInit, sound);
}

int child(const std::string& mode) {
    if (!makeContext()) {
        std::fprintf(stderr, "no GL context (run under xvfb-run): %s\n", SDL_GetError());
        return 1;
    }
    if (mode == "whole") {
        runWhole();
    } else {
        runParts();
    }
    // _exit does not flush stdio, and stdout is a buffered pipe when the parent runs this, so the
    // figures would be lost without this call.
    std::fflush(stdout);
    // The process ends here: skip the store's exit-time teardown and the
    // audio device's, which are not what is measured.
    _exit(0);
}

// Runs this program again with `mode` in the scratch directory and reads
// its "key value" lines.
std::map<std::string, double> runChild(const std::string& self, const std::string& mode) {
    int fds[2];
    std::map<std::string, double> result;
    if (pipe(fds) != 0) {
        return result;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        // The single argument makes argc 2, which sends the new process into child(). If execl
        // fails, _exit leaves without flushing output buffers copied from the parent.
        execl(self.c_str(), self.c_str(), mode.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent's copy of the write end must go, or read would never see the end of the data and
    // the loop below would hang.
    close(fds[1]);
    std::string text;
    char buf[4096];
    // Reads to the end before waiting for the child, which could otherwise block on a full pipe
    // while the parent waits for it.
    for (ssize_t got; (got = read(fds[0], buf, sizeof buf)) > 0;) {
        text.append(buf, static_cast<std::size_t>(got));
    }
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    char key[64];
    double value = 0;
    // Takes one pair per line: "loadAll 812.5" stores 812.5 under loadAll, then p moves past the
    // newline. The empty rest after the last line, or a line that is no pair, ends the loop.
    for (const char* p = text.c_str(); std::sscanf(p, "%63s %lf", key, &value) == 2;) {
        result[key] = value;
        p = std::strchr(p, '\n');
        if (p == nullptr) {
            break;
        }
        ++p;
    }
    return result;
}

// The path is relative, so this must run inside the scratch copy. A cache that does not exist is
// no error.
void removeCaches() {
    for (const char* mesh : kMeshes) {
        fs::remove(fs::path("data") / (std::string(mesh) + ".bin"));
    }
}

// Sorts its own copy, so the caller's samples keep their order. Five values give the third; an
// even count gives the upper of the middle two, and none gives 0.
double median(std::vector<double> v) {
    if (v.empty()) {
        return 0.0;
    }
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2) {
        return child(argv[1]);
    }
    // Resolved to an absolute path before the directory changes, since the children are started
    // from the scratch folder.
    const std::string self = fs::canonical("/proc/self/exe").string();
    const fs::path scratch =
        fs::temp_directory_path() / ("kestrava-bench-assets-" + std::to_string(getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    fs::copy(KESTRAVA_DATA_DIR, scratch / "data", fs::copy_options::recursive);
    // The children inherit this directory, and their "data/..." paths lead to the copy, so caches
    // are made and deleted there.
    fs::current_path(scratch);

    constexpr int kRuns = 5;
    std::map<std::string, std::map<std::string, std::vector<double>>> figures;
    for (int run = 0; run < kRuns; ++run) {
        // Cold and warm alternate, so a busy moment of the machine hits both.
        for (const char* start : {"cold", "warm"}) {
            for (const char* mode : {"whole", "parts"}) {
                // Cleared before each of the two modes, as the whole run would otherwise leave
                // caches for the parts run. The warm runs come second and find those the cold ones
                // left.
                if (std::strcmp(start, "cold") == 0) {
                    removeCaches();
                }
                // A child that failed returns an empty map and adds no sample, so a median may
                // rest on fewer than five runs.
                for (const auto& [key, value] : runChild(self, mode)) {
                    figures[start][key].push_back(value);
                }
            }
        }
    }
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(scratch);

    std::printf("loadAll on the generated data, median of %d runs, ms (share of the parts)\n",
                kRuns);
    std::printf("%-28s %12s %12s %10s\n", "", "cold", "warm", "cold/warm");
    const char* rows[][2] = {{"loadAll", "loadAll, whole"},
                             {"pngDecode", "  PNG decoding (20 files)"},
                             {"textureUpload", "  texture uploads + mipmaps"},
                             {"meshes", "  meshes: OBJ or cache"},
                             {"shaders", "  shaders: compile + link"},
                             {"soundInit", "  sound device open"},
                             {"soundDecode", "  sound decode + upload"}};
    // Index 0 is cold and 1 is warm. These are sums of medians, the base for the percentages;
    // loadAll is left out because it is the whole.
    double partsSum[2] = {0, 0};
    for (const char* key :
         {"pngDecode", "textureUpload", "meshes", "shaders", "soundInit", "soundDecode"}) {
        partsSum[0] += median(figures["cold"][key]);
        partsSum[1] += median(figures["warm"][key]);
    }
    for (const auto& row : rows) {
        const double cold = median(figures["cold"][row[0]]);
        const double warm = median(figures["warm"][row[0]]);
        const bool part = std::strcmp(row[0], "loadAll") != 0;
        char coldText[32];
        char warmText[32];
        // A part of 50 ms in a sum of 200 prints as "50.0 (25%)". For loadAll the shorter format
        // leaves the last argument unused, which printf allows.
        std::snprintf(coldText, sizeof coldText, part ? "%.1f (%2.0f%%)" : "%.1f", cold,
                      100.0 * cold / partsSum[0]);
        std::snprintf(warmText, sizeof warmText, part ? "%.1f (%2.0f%%)" : "%.1f", warm,
                      100.0 * warm / partsSum[1]);
        std::printf("%-28s %12s %12s %9.2fx\n", row[1], coldText, warmText,
                    warm > 0 ? cold / warm : 0.0);
    }
    std::printf("%-28s %12.1f %12.1f\n", "  sum of the parts", partsSum[0], partsSum[1]);
    std::printf("\nresident memory, MiB        %12s %12s\n", "cold", "warm");
    // Only the whole runs report these keys, so the memory figures describe loading everything
    // once, not the staged run.
    for (const char* key : {"rssBefore", "rssAfter", "peakAfter"}) {
        std::printf("  %-26s %12.1f %12.1f\n", key, median(figures["cold"][key]),
                    median(figures["warm"][key]));
    }
    return 0;
}
