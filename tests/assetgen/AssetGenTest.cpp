// Runs the asset generator binary into a fresh directory and checks what the
// game will load: the same bytes as the build's own run wrote into its data
// folder, every file present and well-formed, seamless cube maps, short
// clean shot and explosion sounds, a loop of music for each sky, and the
// tool's behaviour on the command line.
#include "ObjCheck.h"
#include "audio/OggDecoder.h"
#include "mesh/ObjParser.h"
#include "tools/assetgen/Loudness.h"

#include <cairo.h>

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using kestrava::testing::checkObjText;
using kestrava::testing::ObjCheck;

namespace {

const char* const kMeshes[] = {"missile.obj",   "spaceship.obj", "spaceship3.obj", "enemy2.obj",
                               "splosion1.obj", "splosion2.obj", "envCube.obj",    "fireball.obj"};
const char* const kSkies[] = {"stormy", "hills", "mars"};
const char* const kFaceSuffixes[] = {"_positive_x", "_positive_y", "_positive_z",
                                     "_negative_x", "_negative_y", "_negative_z"};

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A path as one shell word. Built by appending: GCC 12 warns falsely about
// "literal" + std::string&& under -Werror.
std::string quoted(const fs::path& p) {
    std::string q(1, '"');
    q += p.string();
    q += '"';
    return q;
}

// Runs the generator with `args`; returns its exit status, stderr in `err`.
int runGenerator(const std::string& args, const fs::path& scratch, std::string* err = nullptr) {
    fs::path errFile = scratch / "stderr.txt";
    std::string cmd = quoted(KESTRAVA_ASSETGEN_PATH);
    cmd += ' ';
    cmd += args;
    cmd += " >";
    cmd += quoted(scratch / "stdout.txt");
    cmd += " 2>";
    cmd += quoted(errFile);
    int status = std::system(cmd.c_str());
    if (err != nullptr) {
        *err = readFile(errFile) + readFile(scratch / "stdout.txt");
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The output of one generator run, made by the ctest fixture or, when the
// binary runs alone, by the same script run from here.
class AssetGen : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!fs::exists(root() / "status.txt")) {
            std::string cmd = quoted(KESTRAVA_CMAKE);
            cmd += " -DGENERATOR=";
            cmd += quoted(KESTRAVA_ASSETGEN_PATH);
            cmd += " -DOUT=";
            cmd += quoted(root());
            cmd += " -P ";
            cmd += quoted(KESTRAVA_ASSETGEN_FIXTURE);
            ASSERT_EQ(std::system(cmd.c_str()), 0);
        }
        std::istringstream(readFile(root() / "status.txt")) >> status_;
    }

    static fs::path root() { return KESTRAVA_ASSETGEN_TEST_OUT; }
    static fs::path fresh() { return root() / "fresh"; }

    static ObjCheck mesh(const std::string& name) { return checkObjText(readFile(fresh() / name)); }

    static int status_;
};

int AssetGen::status_ = -1;

std::vector<std::string> expectedFiles() {
    std::vector<std::string> files(std::begin(kMeshes), std::end(kMeshes));
    for (const char* sky : kSkies) {
        for (const char* suffix : kFaceSuffixes) {
            files.push_back(std::string(sky) + suffix + ".png");
        }
    }
    files.push_back("ELSHOT.ogg");
    files.push_back("BLAST.ogg");
    for (const char* sky : kSkies) {
        files.push_back(std::string(sky) + "_music.ogg");
    }
    files.push_back("Textures/fire.png");
    files.push_back("Textures/hud.png");
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> listFiles(const fs::path& dir) {
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (e.is_regular_file()) {
            files.push_back(fs::relative(e.path(), dir).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The build's run is another run of the same binary, at another time, into
// another folder: the same bytes from both show the output depends on
// nothing else.
TEST_F(AssetGen, AFreshRunWritesTheWholeAssetListWithTheBuildsBytes) {
    ASSERT_EQ(status_, 0);
    // Exactly the list: this also shows the stale cache was removed.
    ASSERT_EQ(listFiles(fresh()), expectedFiles());
    for (const std::string& f : expectedFiles()) {
        const fs::path built = fs::path(KESTRAVA_DATA_DIR) / f;
        ASSERT_TRUE(fs::is_regular_file(built)) << built << " is missing";
        EXPECT_TRUE(readFile(fresh() / f) == readFile(built)) << f << " differs";
    }
}

TEST_F(AssetGen, EveryMeshParsesWithRealNormalsAndSensibleSize) {
    struct Case {
        const char* name;
        int sizeAxis; // 0 x, 1 y, 2 z: the dimension that is measured
        double minSize, maxSize;
        bool fire;       // has a fire group (only the ships' are ever drawn)
        bool needsGlass; // must have a glass group
    };
    const Case cases[] = {
        {"missile.obj", 2, 2.2, 2.8, false, false},
        {"spaceship.obj", 2, 8.0, 12.0, true, true},
        {"spaceship3.obj", 2, 8.0, 12.0, true, true},
        {"enemy2.obj", 0, 6.0, 9.0, false, false},
        {"splosion1.obj", 0, 3.5, 6.0, false, false},
        {"splosion2.obj", 0, 18.0, 26.0, false, false},
        {"envCube.obj", 1, 1000.0, 1000.0, false, false},
        {"fireball.obj", 1, 3.8, 4.2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjCheck obj = mesh(c.name);
        EXPECT_TRUE(obj.faults.empty()) << obj.faults.front();
        ASSERT_FALSE(obj.groups.empty());
        // The game's own reader must see the same groups, corners and kinds.
        kestrava::ObjParser parser;
        const std::string text = readFile(fresh() / c.name);
        const kestrava::ObjParse& parsed = parser.parse(text);
        ASSERT_EQ(parsed.groups.size(), obj.groups.size());
        for (std::size_t i = 0; i < obj.groups.size(); ++i) {
            EXPECT_EQ(parsed.groups[i].cornerCount, obj.groups[i].corners.size());
            EXPECT_EQ(parsed.groups[i].kind,
                      kestrava::materialKindFromName(obj.groups[i].material));
        }
        double lo = 1e9, hi = -1e9;
        bool fire = false, glass = false;
        for (const auto& g : obj.groups) {
            EXPECT_FALSE(g.corners.empty()) << g.name;
            fire = fire || g.material.rfind("Fire", 0) == 0;
            glass = glass || g.material.rfind("Glass", 0) == 0;
            for (const auto& k : g.corners) {
                double len = std::hypot(k.normal[0], k.normal[1], k.normal[2]);
                EXPECT_NEAR(len, 1.0, 1e-3) << g.name;
                lo = std::min(lo, k.position[static_cast<size_t>(c.sizeAxis)]);
                hi = std::max(hi, k.position[static_cast<size_t>(c.sizeAxis)]);
            }
        }
        EXPECT_GE(hi - lo, c.minSize - 1e-6);
        EXPECT_LE(hi - lo, c.maxSize + 1e-6);
        EXPECT_EQ(fire, c.fire);
        EXPECT_TRUE(glass || !c.needsGlass);
    }
}

TEST_F(AssetGen, ShipExhaustFacesTheViewerBehindTheShip) {
    for (const char* name : {"spaceship.obj", "spaceship3.obj"}) {
        SCOPED_TRACE(name);
        for (const auto& g : mesh(name).groups) {
            if (g.material.rfind("Fire", 0) != 0) {
                continue;
            }
            for (const auto& k : g.corners) {
                EXPECT_GT(k.normal[2], 0.99);
                EXPECT_GT(k.position[2], 3.0); // at the rear: the nose is toward -z
            }
        }
    }
}

TEST_F(AssetGen, ExplosionShapesMatchCornerForCorner) {
    ObjCheck core = mesh("splosion1.obj"), burst = mesh("splosion2.obj");
    ASSERT_EQ(core.groups.size(), burst.groups.size());
    double coreReach = 0.0, burstReach = 0.0;
    for (size_t i = 0; i < core.groups.size(); ++i) {
        EXPECT_EQ(core.groups[i].name, burst.groups[i].name);
        EXPECT_EQ(core.groups[i].corners.size(), burst.groups[i].corners.size());
        // The explosion is drawn only through the non-fire draw.
        EXPECT_NE(core.groups[i].material.rfind("Fire", 0), 0u);
        for (const auto& k : core.groups[i].corners) {
            coreReach =
                std::max(coreReach, std::hypot(k.position[0], k.position[1], k.position[2]));
        }
        for (const auto& k : burst.groups[i].corners) {
            burstReach =
                std::max(burstReach, std::hypot(k.position[0], k.position[1], k.position[2]));
        }
    }
    EXPECT_LT(coreReach, 3.0);
    EXPECT_GT(burstReach, 10.0);
    EXPECT_LT(burstReach, 14.0);
}

struct Face {
    int size = 0;
    std::vector<uint32_t> pixels;
    std::array<int, 3> rgb(double s, double t) const {
        int i = std::clamp(static_cast<int>(s * size), 0, size - 1);
        int j = std::clamp(static_cast<int>(t * size), 0, size - 1);
        uint32_t p = pixels[static_cast<size_t>(j * size + i)];
        return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255),
                static_cast<int>(p & 255)};
    }
};

Face loadFace(const fs::path& p) {
    Face f;
    cairo_surface_t* s = cairo_image_surface_create_from_png(p.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS &&
        cairo_image_surface_get_width(s) == cairo_image_surface_get_height(s)) {
        f.size = cairo_image_surface_get_width(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        int stride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < f.size; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
            f.pixels.insert(f.pixels.end(), row, row + f.size);
        }
    }
    cairo_surface_destroy(s);
    return f;
}

// OpenGL's cube-map lookup, written out independently of the generator.
struct Lookup {
    int face;
    double s, t;
};
Lookup glLookup(double x, double y, double z) {
    double ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
    if (ax >= ay && ax >= az) {
        return x > 0 ? Lookup{0, (-z / ax + 1) / 2, (-y / ax + 1) / 2}
                     : Lookup{3, (z / ax + 1) / 2, (-y / ax + 1) / 2};
    }
    if (ay >= az) {
        return y > 0 ? Lookup{1, (x / ay + 1) / 2, (z / ay + 1) / 2}
                     : Lookup{4, (x / ay + 1) / 2, (-z / ay + 1) / 2};
    }
    return z > 0 ? Lookup{2, (x / az + 1) / 2, (-y / az + 1) / 2}
                 : Lookup{5, (-x / az + 1) / 2, (-y / az + 1) / 2};
}

TEST_F(AssetGen, CubeFacesMeetWithoutSeamsAndSkiesAreUpright) {
    for (const char* sky : kSkies) {
        SCOPED_TRACE(sky);
        std::vector<Face> faces;
        for (const char* suffix : kFaceSuffixes) {
            faces.push_back(loadFace(fresh() / (std::string(sky) + suffix + ".png")));
            ASSERT_EQ(faces.back().size, 1024);
        }
        const double half = faces[0].size / 2.0;
        auto sample = [&](double x, double y, double z) {
            Lookup l = glLookup(x, y, z);
            return faces[static_cast<size_t>(l.face)].rgb(l.s, l.t);
        };
        // Every cube edge: axis i at si, axis j at sj, run along axis k. Step
        // one texel and a half off the edge into each of the two faces, and
        // compare with two points as far apart inside one face: a seam shows
        // as a jump well above the sky's own texture.
        const double off = 1.0 - 1.5 / half, deeper = 1.0 - 4.5 / half;
        for (int i = 0; i < 3; ++i) {
            for (int j = i + 1; j < 3; ++j) {
                int k = 3 - i - j;
                for (double si : {-1.0, 1.0}) {
                    for (double sj : {-1.0, 1.0}) {
                        double sum = 0.0, inside = 0.0;
                        int n = 0;
                        for (int step = 0; step < faces[0].size; ++step) {
                            double a[3], b[3], d[3];
                            a[i] = d[i] = si;
                            a[j] = sj * off;
                            d[j] = sj * deeper;
                            b[i] = si * off;
                            b[j] = sj;
                            a[k] = b[k] = d[k] = -1.0 + (step + 0.5) / half;
                            auto ca = sample(a[0], a[1], a[2]), cb = sample(b[0], b[1], b[2]),
                                 cd = sample(d[0], d[1], d[2]);
                            for (size_t c = 0; c < 3; ++c) {
                                sum += std::abs(ca[c] - cb[c]);
                                inside += std::abs(ca[c] - cd[c]);
                                ++n;
                            }
                        }
                        EXPECT_LT(sum / n, 1.5 * inside / n + 2.0)
                            << "edge of axes " << i << " and " << j;
                    }
                }
            }
        }
        // Up is up: straight above is sky, straight below is ground, so the
        // two poles differ in colour (mean over a patch around each).
        auto patchMean = [&](double y) {
            std::array<double, 3> m{};
            for (int u = -8; u <= 8; ++u) {
                for (int v = -8; v <= 8; ++v) {
                    auto c = sample(u * 0.02, y, v * 0.02);
                    for (size_t q = 0; q < 3; ++q) {
                        m[q] += c[q] / 289.0;
                    }
                }
            }
            return m;
        };
        auto up = patchMean(1.0), down = patchMean(-1.0);
        if (std::string(sky) == "hills") {
            EXPECT_GT(up[2], up[1]);     // blue overhead
            EXPECT_GT(down[1], down[2]); // green below
        } else if (std::string(sky) == "mars") {
            EXPECT_LT(down[1] / down[0], up[1] / up[0]); // rust below, butterscotch above
        }
    }
}

TEST_F(AssetGen, SoundsDecodeToShortCleanMonoClips) {
    struct Case {
        const char* file;
        double minSeconds;
        double maxSeconds;
    };
    // The blast outlasts the shot: a boom, not a crack.
    for (const Case& c : {Case{"ELSHOT.ogg", 0.2, 0.5}, Case{"BLAST.ogg", 0.7, 1.5}}) {
        SCOPED_TRACE(c.file);
        OggVorbis_File vf;
        fs::path path = fresh() / c.file;
        ASSERT_EQ(ov_fopen(path.c_str(), &vf), 0);
        vorbis_info* info = ov_info(&vf, -1);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->channels, 1);
        EXPECT_TRUE(info->rate == 22050 || info->rate == 44100);
        std::vector<int16_t> pcm;
        char buf[4096];
        int section = 0;
        for (long got; (got = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section)) > 0;) {
            const auto* s = reinterpret_cast<const int16_t*>(buf);
            pcm.insert(pcm.end(), s, s + got / 2);
        }
        double seconds = static_cast<double>(pcm.size()) / static_cast<double>(info->rate);
        ov_clear(&vf);
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
        ASSERT_GT(pcm.size(), 100u);
        int peak = 0;
        for (int16_t s : pcm) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        EXPECT_GT(peak, 8000);
        // No click: it starts and ends at (near) silence.
        EXPECT_LT(std::abs(pcm.front()), 300);
        EXPECT_LT(std::abs(pcm.back()), 300);
    }
}

// One channel of a decoded track, in [-1, 1].
std::vector<double> channel(const kestrava::DecodedSound& d, int c) {
    std::vector<double> out;
    const auto* s = reinterpret_cast<const int16_t*>(d.pcm.data());
    const std::size_t frames = d.pcm.size() / 2 / static_cast<std::size_t>(d.channels);
    for (std::size_t i = 0; i < frames; ++i) {
        out.push_back(s[i * static_cast<std::size_t>(d.channels) + static_cast<std::size_t>(c)] /
                      32768.0);
    }
    return out;
}

// The loudest frequency (Hz) between 60 Hz and 2 kHz in a quarter second
// from `from`, by a plain DFT at 4 Hz steps.
int strongestHz(const std::vector<double>& x, std::size_t from, int rate) {
    int best = 0;
    double bestPower = -1.0;
    for (int hz = 60; hz <= 2000; hz += 4) {
        std::complex<double> sum;
        const std::complex<double> turn = std::polar(1.0, -2.0 * std::numbers::pi * hz / rate);
        std::complex<double> w = 1.0;
        for (int i = 0; i < rate / 4; ++i) {
            sum += x[from + static_cast<std::size_t>(i)] * w;
            w *= turn;
        }
        if (std::norm(sum) > bestPower) {
            bestPower = std::norm(sum);
            best = hz;
        }
    }
    return best;
}

TEST_F(AssetGen, EachSkyHasItsOwnSeamlessLoopOfMusicAtOneLoudness) {
    std::set<std::vector<int>> melodies;
    for (const char* sky : kSkies) {
        SCOPED_TRACE(sky);
        const std::string bytes = readFile(fresh() / (std::string(sky) + "_music.ogg"));
        const std::span<const unsigned char> span(
            reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        EXPECT_EQ(kestrava::checkOggTrack(span), "");
        const kestrava::DecodedSound d = kestrava::decodeOgg(span);
        ASSERT_EQ(d.channels, 2);
        EXPECT_TRUE(d.rate == 44100 || d.rate == 48000);
        const std::vector<double> left = channel(d, 0);
        const std::vector<double> right = channel(d, 1);

        // The loop as the game plays it: through the seam and on, the
        // largest step there no larger than the largest within the loop.
        kestrava::OggStream stream;
        ASSERT_TRUE(stream.open(span));
        const auto loopStart = static_cast<std::size_t>(stream.loop().start);
        const auto loopEnd = loopStart + static_cast<std::size_t>(stream.loop().frames);
        ASSERT_LE(loopEnd, left.size());
        EXPECT_GE(static_cast<double>(loopEnd - loopStart) / d.rate, 120.0);
        kestrava::DecodedSound played = d;
        played.pcm.resize((loopEnd + 4096) * 4);
        ASSERT_EQ(stream.readLooping(played.pcm), played.pcm.size());
        for (int c = 0; c < 2; ++c) {
            const std::vector<double> x = channel(played, c);
            double largest = 0.0;
            double peak = 0.0;
            for (std::size_t i = loopStart + 1; i < loopEnd - 2048; ++i) {
                largest = std::max(largest, std::fabs(x[i] - x[i - 1]));
                peak = std::max(peak, std::fabs(x[i]));
            }
            double seam = 0.0;
            for (std::size_t i = loopEnd - 2048; i < x.size(); ++i) {
                seam = std::max(seam, std::fabs(x[i] - x[i - 1]));
            }
            EXPECT_LE(seam, largest) << "a click where the loop starts again";
            EXPECT_LT(peak, 0.9) << "headroom: no sample near clipping";
            // After the seam the loop's own frames again.
            const std::vector<double>& whole = c == 0 ? left : right;
            EXPECT_EQ(x[loopEnd + 100], whole[loopStart + 100]);
        }
        // Stereo, not one channel twice.
        double difference = 0.0;
        for (std::size_t i = 0; i < left.size(); ++i) {
            difference = std::max(difference, std::fabs(left[i] - right[i]));
        }
        EXPECT_GT(difference, 0.01);

        const std::vector<float> l(left.begin(), left.end());
        const std::vector<float> r(right.begin(), right.end());
        EXPECT_NEAR(kestrava::assetgen::integratedLoudness(l, r, d.rate), -20.0, 1.0);

        // Chords change: the loudest tone differs across the loop.
        std::vector<int> tones;
        for (int second = 5; second < 120; second += 10) {
            tones.push_back(strongestHz(left, static_cast<std::size_t>(second * d.rate), d.rate));
        }
        EXPECT_GE(std::set<int>(tones.begin(), tones.end()).size(), 3u) << "a drone on one note";
        melodies.insert(tones);
    }
    EXPECT_EQ(melodies.size(), 3u) << "the skies share a track";
}

// A full-scale reference: a 1 kHz tone at -23 dBFS in both channels reads
// -23 LUFS, as broadcast meters are calibrated; silence gates to nothing.
TEST(AssetGenLoudness, MeasuresTheCalibrationToneAndGatesSilence) {
    for (int rate : {44100, 48000}) {
        std::vector<float> tone(static_cast<std::size_t>(rate) * 5);
        const double amplitude = std::pow(10.0, -23.0 / 20.0);
        for (std::size_t i = 0; i < tone.size(); ++i) {
            tone[i] = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * 1000.0 *
                                                              static_cast<double>(i) / rate));
        }
        EXPECT_NEAR(kestrava::assetgen::integratedLoudness(tone, tone, rate), -23.0, 0.1) << rate;
        std::vector<float> half = tone;
        std::fill(half.begin() + static_cast<std::ptrdiff_t>(half.size() / 2), half.end(), 0.0f);
        // Only the few blocks straddling the change count a little silence.
        EXPECT_NEAR(kestrava::assetgen::integratedLoudness(half, half, rate), -23.0, 0.3)
            << "the silent half is gated out";
    }
    const std::vector<float> silence(48000 * 2, 0.0f);
    EXPECT_TRUE(std::isinf(kestrava::assetgen::integratedLoudness(silence, silence, 48000)));
}

// The desktop icons: each size square, transparent at the corners around an
// opaque disc, and the ship on it: a good share of grey metal pixels, which
// the blue sky and the few small stars do not give.
TEST(AssetGenIcons, EachSizeShowsTheShipOnADisc) {
    const fs::path scratch =
        fs::temp_directory_path() / ("kestrava_assetgen_icons_" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    std::string err;
    ASSERT_EQ(runGenerator("--icons " + quoted(scratch / "icons"), scratch, &err), 0) << err;
    for (const int size : {48, 128, 256}) {
        SCOPED_TRACE(size);
        const fs::path path = scratch / "icons" / ("kestrava-" + std::to_string(size) + ".png");
        cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
        ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
        ASSERT_EQ(cairo_image_surface_get_width(png), size);
        ASSERT_EQ(cairo_image_surface_get_height(png), size);
        const int stride = cairo_image_surface_get_stride(png) / 4;
        const auto* px = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(png));
        auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * stride + x]; };
        for (const auto& [x, y] :
             {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) {
            EXPECT_EQ(at(x, y) >> 24, 0u) << x << "," << y;
        }
        EXPECT_EQ(at(size / 2, size / 10) >> 24, 255u);
        int grey = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const int r = (at(x, y) >> 16) & 0xFF, g = (at(x, y) >> 8) & 0xFF,
                          b = at(x, y) & 0xFF;
                grey += r > 90 && std::abs(r - g) < 24 && std::abs(g - b) < 30;
            }
        }
        EXPECT_GT(grey, size * size / 20);
        cairo_surface_destroy(png);
    }
    fs::remove_all(scratch);
}

TEST(AssetGenCommandLine, ReportsUsageAndUnwritableOutput) {
    fs::path scratch =
        fs::temp_directory_path() / ("kestrava_assetgen_cli_" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    std::ofstream(scratch / "plain_file") << "not a directory";
    struct Case {
        std::string args;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"--help", 0, "usage: assetgen"},
        {"", 2, "usage: assetgen"},
        {"--bogus", 2, "unknown option --bogus"},
        {"--preview", 2, "--preview needs a file name"},
        {"--icons", 2, "--icons needs a folder"},
        {quoted(scratch / "plain_file" / "data"), 1, "cannot create"},
        {"--icons " + quoted(scratch / "plain_file" / "icons"), 1, "plain_file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string out;
        EXPECT_EQ(runGenerator(c.args, scratch, &out), c.status);
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
    }
    fs::remove_all(scratch);
}

} // namespace
