// Sound synthesis (the shot's phase-accumulated sweep plus low-passed noise,
// the explosion's thump and filtered noise) and the libvorbisenc encoding loop.
#include "tools/assetgen/Sound.h"

#include "tools/assetgen/Random.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestrava::assetgen {

// Builds the shot sample by sample from a falling tone and a short noise burst, both shaped by the
// same attack, decay and release.
std::vector<float> synthesiseLaserShot() {
    constexpr double kSeconds = 0.34;
    constexpr double kPad = 0.006; // silence at both ends keeps the codec's ringing off the edges
    const int total = static_cast<int>(kShotRate * (kSeconds + 2 * kPad));
    const int pad = static_cast<int>(kShotRate * kPad);
    // Taken from the truncated counts, not from kSeconds, so pad + n always stays inside the
    // buffer.
    const int body = total - 2 * pad;
    std::vector<float> out(static_cast<size_t>(total), 0.0f);
    // The fixed seed makes the noise, and so the samples, repeat from run to run.
    Rng rng(0x1A5E5ull);
    double phase = 0.0, phase2 = 0.0, noise = 0.0;
    for (int n = 0; n < body; ++n) {
        double t = static_cast<double>(n) / kShotRate;
        double x = static_cast<double>(n) / body;
        // Falls from 2340 Hz at the start to about 303 Hz at the end of the body.
        double freq = 2200.0 * std::exp(-x * 2.6) + 140.0;
        // The phase is summed step by step because the frequency changes with each sample; sin(2 *
        // pi * freq * t) would bend the pitch away from the intended sweep.
        phase += 2.0 * std::numbers::pi * freq / kShotRate;
        phase2 += 2.0 * std::numbers::pi * freq * 1.503 / kShotRate;
        double tone =
            0.65 * std::sin(phase) + 0.25 * std::sin(phase2) + 0.12 * std::sin(3.0 * phase);
        noise += 0.35 * (rng.range(-1.0, 1.0) - noise); // one-pole low-pass
        double noiseEnv = std::exp(-t * 28.0);
        // A raised cosine over the first 4 ms starts the sound from zero without a click.
        double attack = t < 0.004 ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / 0.004) : 1.0;
        double decay = std::exp(-x * 3.2);
        // Fades the last 15 percent of the body toward zero, so it joins the silent pad smoothly;
        // x = 0.925 is halfway, at 0.5.
        double release =
            x > 0.85 ? 0.5 + 0.5 * std::cos(std::numbers::pi * (x - 0.85) / 0.15) : 1.0;
        double v = (tone + 0.9 * noise * noiseEnv) * attack * decay * release * 0.8;
        out[static_cast<size_t>(pad + n)] = static_cast<float>(v);
    }
    return out;
}

std::vector<float> synthesiseExplosion() {
    constexpr double kSeconds = 0.95;
    constexpr double kPad = 0.006; // as the shot: the codec's ringing stays off the edges
    const int total = static_cast<int>(kShotRate * (kSeconds + 2 * kPad));
    const int pad = static_cast<int>(kShotRate * kPad);
    const int body = total - 2 * pad;
    std::vector<float> out(static_cast<size_t>(total), 0.0f);
    Rng rng(0xB1A57ull);
    double phase = 0.0, low = 0.0, lower = 0.0, crackle = 0.0;
    for (int n = 0; n < body; ++n) {
        double t = static_cast<double>(n) / kShotRate;
        double x = static_cast<double>(n) / body;
        // The thump: a sine falling from 110 Hz to 35 Hz within a fifth of a second.
        double freq = 75.0 * std::exp(-t * 12.0) + 35.0;
        phase += 2.0 * std::numbers::pi * freq / kShotRate;
        double thump = std::sin(phase) * std::exp(-t * 7.0);
        // The roar: white noise through two one-pole low-passes, so it rumbles.
        double white = rng.range(-1.0, 1.0);
        // Each filter moves 8 percent of the way to its input per sample, and the second runs on
        // the first's output for a steeper cut. The factor 3.2 below lifts the quiet remainder.
        low += 0.08 * (white - low);
        lower += 0.08 * (low - lower);
        double roar = 3.2 * lower * std::exp(-t * 3.5);
        // The crackle: sparse clicks of brighter noise thinning out over time.
        if (rng.uniform() < 0.004 * std::exp(-t * 2.0)) {
            // A click replaces the current level rather than adding to it, so crackle never leaves
            // [-0.5, 0.5]. The chance per sample starts at 0.4 percent and drops to about 0.15
            // percent after half a second.
            crackle = rng.range(-0.5, 0.5);
        }
        // Roughly halves a click every ten samples.
        crackle *= 0.93;
        double attack = t < 0.006 ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / 0.006) : 1.0;
        double release = x > 0.8 ? 0.5 + 0.5 * std::cos(std::numbers::pi * (x - 0.8) / 0.2) : 1.0;
        double v = (0.75 * thump + roar + crackle) * attack * release * 0.85;
        // Thump, roar and crackle can add up beyond full scale, so the sum is clamped here.
        out[static_cast<size_t>(pad + n)] = static_cast<float>(std::clamp(v, -1.0, 1.0));
    }
    return out;
}

// Mono shortcut: wraps the samples as a single channel and encodes them at quality 0.4 with no
// extra tags.
bool encodeOggVorbis(const std::vector<float>& samples, int rate, std::vector<uint8_t>& out,
                     std::string& error) {
    return encodeOggVorbis(std::vector<std::vector<float>>{samples}, rate, 0.4f, {}, out, error);
}

// Writes the three header packets, then feeds the audio in chunks and drains finished pages after
// each one. Pages are appended to out, which is not cleared first. The length of channels[0]
// drives the loop, so every other channel must hold at least as many samples. Returns false and
// sets error if the encoder refuses the settings.
bool encodeOggVorbis(const std::vector<std::vector<float>>& channels, int rate, float quality,
                     const std::vector<std::string>& tags, std::vector<uint8_t>& out,
                     std::string& error) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    const auto count = static_cast<long>(channels.size());
    // The empty case is tested first, so channels[0] below is reached only when it exists.
    if (count == 0 || vorbis_encode_init_vbr(&vi, count, rate, quality) != 0) {
        vorbis_info_clear(&vi);
        error = "the Vorbis encoder rejected " + std::to_string(count) + " channels at " +
                std::to_string(rate) + " Hz";
        return false;
    }
    const std::vector<float>& samples = channels[0];
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "kestrava-assetgen");
    for (const std::string& tag : tags) {
        vorbis_comment_add(&vc, tag.c_str());
    }
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x4B535452); // fixed serial: identical files on every run

    // The page points into memory owned by the ogg stream, which later calls may reuse, so its
    // bytes are copied out at once.
    auto appendPage = [&](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    // Flushing, unlike pageout, forces out part-filled pages, so the audio starts on a fresh page
    // as Ogg Vorbis requires.
    while (ogg_stream_flush(&os, &page) != 0) {
        appendPage(page);
    }

    const int chunk = 1024;
    size_t pos = 0;
    bool done = false;
    while (!done) {
        // 2500 samples go in as 1024, 1024 and 452; the next pass gets n = 0 and signals the end.
        int n = static_cast<int>(std::min<size_t>(chunk, samples.size() - pos));
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, n);
            for (size_t c = 0; c < channels.size(); ++c) {
                std::copy_n(channels[c].begin() + static_cast<std::ptrdiff_t>(pos), n, buffer[c]);
            }
            vorbis_analysis_wrote(&vd, n);
            pos += static_cast<size_t>(n);
        } else {
            // A count of zero makes the encoder finish its buffered audio and mark the last
            // packet, which is what ogg_page_eos detects below.
            vorbis_analysis_wrote(&vd, 0); // end of stream
        }
        // The encoder picks its own block sizes, so one chunk may yield no block, one or several.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            // No packet is taken here, because the bitrate manager hands them out in the loop
            // below.
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) != 0) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) {
                    appendPage(page);
                    if (ogg_page_eos(&page) != 0) {
                        done = true;
                    }
                }
            }
        }
        // If no end page has come out by now, the remaining data is flushed and the loop ended;
        // otherwise it would signal the end again.
        if (n == 0 && !done) {
            while (ogg_stream_flush(&os, &page) != 0) {
                appendPage(page);
            }
            done = true;
        }
    }
    // Cleared in reverse order of setup, with vi last because the encoder state refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return true;
}

} // namespace kestrava::assetgen
