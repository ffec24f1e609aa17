// Side-by-side timings of mesh loading, printed as ratios: our OBJ parse
// against tinyobjloader's on a generated ~100 MB file, and the CPU side of
// readCache against the bare cost of reading the bytes and making 50 copies.
// Not a test: numbers vary with the machine's load, the ratios less so.
#include "files/FileBytes.h"
#include "mesh/MaxInstances.h"
#include "mesh/Mesh.h"
#include "mesh/MeshCacheFormat.h"
#include "mesh/ObjGroupBuilder.h"
#include "mesh/ObjParser.h"
#include "mesh/VertexArrays.h"

#include <tiny_obj_loader.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace kestrava;
namespace fs = std::filesystem;

// Runs `measure` in a child process and returns its result, so that what it
// does to malloc's state cannot change the timings that follow.
double inChild(const std::function<double()>& measure) {
    int fds[2];
    if (pipe(fds) != 0) {
        return measure();
    }
    const pid_t pid = fork();
    if (pid == 0) {
        const double result = measure();
        const ssize_t written = write(fds[1], &result, sizeof result);
        _exit(written == sizeof result ? 0 : 1);
    }
    double result = 0.0;
    const bool ok = pid > 0 && read(fds[0], &result, sizeof result) == sizeof result;
    close(fds[0]);
    close(fds[1]);
    if (pid > 0) {
        waitpid(pid, nullptr, 0);
    }
    return ok ? result : measure();
}

// Median wall time of `runs` calls, in seconds.
double medianSeconds(int runs, const std::function<void()>& body) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        body();
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A grid of width x height vertices, each with its own texture coordinate and
// normal, two triangles per cell in v/vt/vn form, spread over 20 groups. Faces
// refer to nearby vertices, as in any real model.
std::string makeObj(std::size_t width, std::size_t height) {
    const std::size_t vertices = width * height;
    const std::size_t triangles = 2 * (width - 1) * (height - 1);
    std::string text;
    text.reserve(vertices * 100 + triangles * 72);
    std::uint64_t state = 88172645463325252ull;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    auto coordinate = [&next] { return static_cast<double>(next() % 200000000) / 1e6 - 100.0; };
    char line[128];
    auto append = [&text, &line](int length) {
        text.append(line, static_cast<std::size_t>(length));
    };
    for (std::size_t i = 0; i < vertices; ++i) {
        append(std::snprintf(line, sizeof line, "v %.6f %.6f %.6f\n", coordinate(), coordinate(),
                             coordinate()));
    }
    for (std::size_t i = 0; i < vertices; ++i) {
        append(std::snprintf(line, sizeof line, "vt %.6f %.6f\n", coordinate() / 100 + 1,
                             coordinate() / 100 + 1));
    }
    for (std::size_t i = 0; i < vertices; ++i) {
        append(std::snprintf(line, sizeof line, "vn %.6f %.6f %.6f\n", coordinate() / 100,
                             coordinate() / 100, coordinate() / 100));
    }
    const std::size_t perGroup = triangles / 20 + 1;
    std::size_t t = 0;
    auto face = [&](std::size_t a, std::size_t b, std::size_t c) {
        if (t % perGroup == 0) {
            append(std::snprintf(line, sizeof line, "g group%zu\n", t / perGroup));
        }
        ++t;
        append(std::snprintf(line, sizeof line, "f %zu/%zu/%zu %zu/%zu/%zu %zu/%zu/%zu\n", a, a, a,
                             b, b, b, c, c, c));
    };
    for (std::size_t r = 0; r + 1 < height; ++r) {
        for (std::size_t c = 0; c + 1 < width; ++c) {
            const std::size_t v = r * width + c + 1;
            face(v, v + 1, v + width);
            face(v + 1, v + width + 1, v + width);
        }
    }
    return text;
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Loads the whole stream from its start; returns the number of corner indices.
std::size_t loadWithTinyobj(std::istream& stream) {
    stream.clear();
    stream.seekg(0);
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    std::string warn;
    std::string err;
    tinyobj::LoadObj(&attrib, &shapes, &materials, &warn, &err, &stream);
    std::size_t indices = 0;
    for (const tinyobj::shape_t& s : shapes) {
        indices += s.mesh.indices.size();
    }
    return indices;
}

void benchParse(const fs::path& dir) {
    const fs::path path = dir / "big.obj";
    writeFile(path, makeObj(1000, 501));
    std::string text;
    readFileBytes(path.string(), text);
    const double mb = static_cast<double>(text.size()) / 1e6;
    std::printf("OBJ file: %.1f MB, 999,000 triangles, 501,000 vertices, 20 groups\n", mb);

    // Our parse step, like tinyobjloader's LoadObj, ends with the record
    // lists and every group's corners as index triples.
    ObjParser warm;
    std::size_t corners = warm.parse(text).corners.size();
    const double ours = medianSeconds(5, [&] { corners = warm.parse(text).corners.size(); });
    // The game parses each file once, into memory never touched before.
    const double oursFresh = medianSeconds(5, [&] {
        ObjParser fresh;
        corners = fresh.parse(text).corners.size();
    });
    // tinyobjloader at its best: warm heap, stream built outside the timing.
    std::size_t theirIndices = 0;
    const double theirs = inChild([&] {
        // Its lists live in malloc's heap and stay there between runs, so
        // after the untimed first run every run reuses touched memory.
        mallopt(M_MMAP_MAX, 0);
        mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
        std::istringstream stream(text);
        loadWithTinyobj(stream);
        return medianSeconds(3, [&] { loadWithTinyobj(stream); });
    });
    {
        // The count, checked outside the timed child.
        std::istringstream stream(text);
        theirIndices = loadWithTinyobj(stream);
    }
    // The group-building step that loadObj runs next: each group's corners
    // expanded into its own new position, normal and texture lists.
    const ObjParse& parsed = warm.parse(text);
    std::size_t expandedBytes = 0;
    const double expand = medianSeconds(5, [&] {
        std::vector<MeshGroup> groups;
        for (const ObjGroupSpan& span : parsed.groups) {
            groups.push_back(makeObjGroup(parsed, span, {}));
        }
        expandedBytes = 0;
        for (const MeshGroup& g : groups) {
            expandedBytes += g.positions.size() * sizeof(Vec3) + g.normals.size() * sizeof(Vec3) +
                             g.texCoords.size() * sizeof(TexCoord);
        }
    });
    const double both = medianSeconds(5, [&] {
        ObjParser fresh;
        const ObjParse& p = fresh.parse(text);
        std::vector<MeshGroup> groups;
        for (const ObjGroupSpan& span : p.groups) {
            groups.push_back(makeObjGroup(p, span, {}));
        }
    });

    std::printf("  parse to records + corner indices (like tinyobjloader's output):\n");
    std::printf("    ours, buffers reused:  %7.1f MB/s (%zu corners)\n", mb / ours, corners);
    std::printf("    ours, fresh parser:    %7.1f MB/s\n", mb / oursFresh);
    std::printf("    tinyobjloader, warm heap: %5.1f MB/s (%zu indices)\n", mb / theirs,
                theirIndices);
    std::printf("    ratio ours/tinyobjloader: %.2fx reused, %.2fx fresh (target >= 2.5x)\n",
                theirs / ours, theirs / oursFresh);
    std::printf("  expand to corners (new group lists, %.0f MB): %7.1f ms\n",
                static_cast<double>(expandedBytes) / 1e6, expand * 1e3);
    std::printf("  fresh parse + expand (loadObj without GL): %7.1f ms, %7.1f MB/s of OBJ\n",
                both * 1e3, mb / both);
    fs::remove(path);
}

void benchCache(const fs::path& dir) {
    // About 20,000 triangles: a 2 MB cache that expands to 50 copies.
    ObjParser parser;
    const ObjParse& parsed = parser.parse(makeObj(100, 101));
    Mesh mesh;
    for (const ObjGroupSpan& span : parsed.groups) {
        mesh.appendGroup(makeObjGroup(parsed, span, {true, false, false}));
    }
    std::string encoded;
    encodeMeshCache(mesh, encoded);
    const fs::path path = dir / "big.obj.bin";
    writeFile(path, encoded);
    std::printf("Cache file: %.1f MB, %zu groups, 50 copies\n",
                static_cast<double>(encoded.size()) / 1e6, mesh.groupCount());

    std::string bytes;
    std::vector<CachedGroup> records;
    VertexScratch scratch;
    // Like readCache without the GL upload: the retained arrays are new for
    // every mesh, the temporaries and the read buffer are reused.
    const double ours = medianSeconds(9, [&] {
        readFileBytes(path.string(), bytes);
        decodeMeshCache(bytes, records);
        std::vector<VertexArrays> kept;
        for (const CachedGroup& g : records) {
            kept.push_back(makeCacheVertexArrays(g, kMaxInstances, scratch));
        }
    });
    // The floor: read the bytes, then 50 copies of each group's floats into
    // new arrays, with no checks and no instance numbers.
    std::string bareBytes;
    const double bare = medianSeconds(9, [&] {
        readFileBytes(path.string(), bareBytes);
        std::vector<std::unique_ptr<float[]>> kept;
        const char* p = bareBytes.data() + 4;
        for (std::size_t i = 0; i < mesh.groupCount(); ++i) {
            std::uint32_t count = 0;
            std::memcpy(&count, p + 3, 4);
            const char* blocks[3] = {p + 7, p + 15 + 12 * count, p + 19 + 24 * count};
            const std::size_t floats[3] = {3 * count, 3 * count, 2 * count};
            for (int b = 0; b < 3; ++b) {
                auto& out = kept.emplace_back(new float[floats[b] * kMaxInstances]);
                for (int c = 0; c < kMaxInstances; ++c) {
                    std::memcpy(out.get() + floats[b] * static_cast<std::size_t>(c), blocks[b],
                                floats[b] * sizeof(float));
                }
            }
            p += kCacheGroupFixedBytes + 32 * std::size_t{count};
        }
    });
    // The same copies into arrays already touched: the cost of copying alone.
    std::vector<std::vector<float>> warmArrays;
    for (const CachedGroup& g : records) {
        for (std::size_t floats : {3 * g.cornerCount, 3 * g.cornerCount, 2 * g.cornerCount}) {
            warmArrays.emplace_back(floats * kMaxInstances, 1.0f);
        }
    }
    const double copyOnly = medianSeconds(9, [&] {
        readFileBytes(path.string(), bareBytes);
        std::size_t a = 0;
        for (const CachedGroup& g : records) {
            const char* blocks[3] = {g.positions, g.normals, g.texCoords};
            for (const char* block : blocks) {
                std::vector<float>& out = warmArrays[a++];
                const std::size_t floats = out.size() / kMaxInstances;
                for (int c = 0; c < kMaxInstances; ++c) {
                    std::memcpy(out.data() + floats * static_cast<std::size_t>(c), block,
                                floats * sizeof(float));
                }
            }
        }
    });
    std::printf("  readCache (CPU side):  %7.2f ms\n", ours * 1e3);
    std::printf("  bare, into touched arrays: %7.2f ms (ratio %.2fx)\n", copyOnly * 1e3,
                ours / copyOnly);
    std::printf("  bare read + 50 copies: %7.2f ms\n", bare * 1e3);
    std::printf("  ratio readCache/bare: %.2fx (target <= 1.5x)\n", ours / bare);
    fs::remove(path);
}

} // namespace

int main() {
    const fs::path dir =
        fs::temp_directory_path() / ("kestrava-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    benchParse(dir);
    benchCache(dir);
    fs::remove_all(dir);
    return 0;
}
