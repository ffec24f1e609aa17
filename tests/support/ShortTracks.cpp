// A cut is seamless because its loop's last frame and first frame follow
// one another in the long track: the loop's first half second fades from
// the music that came after the stretch into the stretch's own start. The
// file then repeats the loop's edges around it, as the generator's tracks
// do, so the encoder hears the music go on across both and leaves no click
// at either; a player's LOOPSTART and LOOPLENGTH mark the loop.
#include "ShortTracks.h"

#include "audio/OggDecoder.h"
#include "tools/assetgen/Sound.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numbers>
#include <system_error>

namespace kestrava::testing {

namespace fs = std::filesystem;

namespace {

// Two of the codec's longest blocks: the context the generator gives its loops.
constexpr std::size_t kEdge = 4096;
constexpr double kFadeSeconds = 0.5;
// Above the generator's quality: the cut is encoded a second time, and the
// codec's error at the seam stays well below anything a test listens for.
constexpr float kQuality = 0.5f;

std::string shorten(const fs::path& path, const ShortTrack& cut) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    const DecodedSound sound = decodeOgg(bytes);
    OggStream stream;
    if (sound.pcm.empty() || !stream.open(bytes)) {
        return path.string() + ": not a music track";
    }
    const auto channels = static_cast<std::size_t>(sound.channels);
    const std::size_t frames = sound.pcm.size() / (2 * channels);
    const auto loop = static_cast<std::size_t>(std::llround(cut.seconds * sound.rate));
    const auto fade = static_cast<std::size_t>(std::llround(kFadeSeconds * sound.rate));
    const auto first =
        static_cast<std::size_t>(stream.loop().start + std::llround(cut.from * sound.rate));
    if (loop <= kEdge + fade || first + loop + fade > frames) {
        return path.string() + ": no loop of " + std::to_string(cut.seconds) + " s from " +
               std::to_string(cut.from) + " s";
    }
    const auto* pcm = reinterpret_cast<const std::int16_t*>(sound.pcm.data());
    std::vector<std::vector<float>> out(channels);
    for (std::size_t c = 0; c < channels; ++c) {
        const auto at = [&](std::size_t frame) { return pcm[frame * channels + c] / 32768.0; };
        std::vector<float> y(loop);
        for (std::size_t i = 0; i < loop; ++i) {
            double v = at(first + i);
            if (i < fade) {
                // Equal power: the two stretches are different music.
                const double angle =
                    std::numbers::pi / 2 * static_cast<double>(i) / static_cast<double>(fade);
                v = std::sin(angle) * v + std::cos(angle) * at(first + loop + i);
            }
            y[i] = static_cast<float>(v);
        }
        const auto edge = static_cast<std::ptrdiff_t>(kEdge);
        out[c].insert(out[c].end(), y.end() - edge, y.end());
        out[c].insert(out[c].end(), y.begin(), y.end());
        out[c].insert(out[c].end(), y.begin(), y.begin() + edge);
    }
    std::vector<std::uint8_t> encoded;
    std::string error;
    if (!assetgen::encodeOggVorbis(
            out, sound.rate, kQuality,
            {"LOOPSTART=" + std::to_string(kEdge), "LOOPLENGTH=" + std::to_string(loop)}, encoded,
            error)) {
        return path.string() + ": " + error;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(encoded.data()),
               static_cast<std::streamsize>(encoded.size()));
    return file ? "" : path.string() + ": cannot write the short track";
}

} // namespace

std::string copyDataWithShortTracks(const fs::path& from, const fs::path& to,
                                    const std::vector<ShortTrack>& tracks) {
    std::error_code ec;
    fs::remove_all(to, ec);
    fs::copy(from, to, fs::copy_options::recursive, ec);
    if (ec) {
        return "copying " + from.string() + ": " + ec.message();
    }
    for (const ShortTrack& cut : tracks) {
        const std::string error = shorten(to / cut.file, cut);
        if (!error.empty()) {
            return error;
        }
    }
    return "";
}

} // namespace kestrava::testing
