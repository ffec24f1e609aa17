// The loop is built on one sine table the length of the track: a partial of
// k whole cycles per loop reads it at index k n (mod N), so its last sample
// leads into its first exactly, and every note or swell that runs past the
// end continues from the start. Frequencies are rounded to whole cycles per
// loop (1/120 Hz), far below what an ear can tell.
#include "tools/assetgen/Music.h"

#include "tools/assetgen/Loudness.h"
#include "tools/assetgen/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <utility>

namespace kestrava::assetgen {

namespace {

constexpr std::size_t kFrames = static_cast<std::size_t>(kMusicRate) * kMusicSeconds;
// Two of the codec's longest blocks: enough context on either side of the loop.
constexpr std::ptrdiff_t kEdge = 4096;
// 8.1 s: off the grid of every chord and note onset.
constexpr std::ptrdiff_t kSeamOffset = kMusicRate * 81 / 10;

// Phases count in 1/kFrames of a cycle, exactly; the table that turns one
// into a sine is small enough to stay in the cache (its steps lie about
// 90 dB below the tone).
constexpr std::size_t kTableSize = 1 << 16;
constexpr double kToTable = static_cast<double>(kTableSize) / static_cast<double>(kFrames);

const std::vector<float>& sineTable() {
    static const std::vector<float> table = [] {
        std::vector<float> t(kTableSize);
        for (std::size_t i = 0; i < kTableSize; ++i) {
            t[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * static_cast<double>(i) /
                                               static_cast<double>(kTableSize)));
        }
        return t;
    }();
    return table;
}

float sineAt(const std::vector<float>& table, std::uint64_t phase) {
    return table[static_cast<std::size_t>(static_cast<double>(phase) * kToTable)];
}

// Advances a phase by `step` (both below kFrames), wrapping round the loop.
void advance(std::uint64_t& phase, std::uint64_t step) {
    phase += step;
    if (phase >= kFrames) {
        phase -= kFrames;
    }
}

double midiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

std::uint64_t cyclesPerLoop(double hz) {
    return static_cast<std::uint64_t>(std::llround(hz * kMusicSeconds));
}

struct Partial {
    double ratio;
    double amplitude;
};

// A note: partials of `hz` under an envelope, placed in the stereo field.
struct Note {
    double hz;
    double start;  // seconds into the loop
    double length; // seconds, attack and release included
    double attack;
    double release; // a pad's fade out; a pluck decays with `decay` instead
    double decay;   // time constant in seconds, 0 for a held pad
    double amplitude;
    double pan; // -1 left, +1 right
};

constexpr std::size_t kEnvelopeStep = 32;

double envelope(const Note& note, double t) {
    double env = t < note.attack ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / note.attack) : 1.0;
    const double remaining = std::max(0.0, note.length - t);
    if (remaining < note.release) {
        env *= 0.5 - 0.5 * std::cos(std::numbers::pi * remaining / note.release);
    }
    if (note.decay > 0.0) {
        env *= std::exp(-t / note.decay);
    }
    return env;
}

class Canvas {
  public:
    Canvas() : left_(kFrames, 0.0f), right_(kFrames, 0.0f) {}

    void add(const Note& note, std::span<const Partial> partials) {
        const std::vector<float>& sine = sineTable();
        std::uint64_t step[8];
        std::uint64_t at[8];
        const std::size_t count = std::min<std::size_t>(partials.size(), 8);
        const auto first = static_cast<std::uint64_t>(note.start * kMusicRate);
        for (std::size_t p = 0; p < count; ++p) {
            step[p] = cyclesPerLoop(note.hz * partials[p].ratio) % kFrames;
            at[p] = step[p] * first % kFrames;
        }
        const double angle = (note.pan + 1.0) * std::numbers::pi / 4.0;
        const double toLeft = std::cos(angle) * note.amplitude;
        const double toRight = std::sin(angle) * note.amplitude;
        const auto frames = static_cast<std::size_t>(note.length * kMusicRate);
        // The envelope moves slowly: worked out every kEnvelopeStep frames
        // and drawn straight between, it costs a fraction of the partials.
        double envNow = envelope(note, 0.0);
        std::uint64_t i = first % kFrames;
        for (std::size_t n = 0; n < frames; n += kEnvelopeStep) {
            const std::size_t end = std::min(frames, n + kEnvelopeStep);
            const double envNext = envelope(note, static_cast<double>(end) / kMusicRate);
            const double slope = (envNext - envNow) / static_cast<double>(end - n);
            for (std::size_t m = n; m < end; ++m) {
                double v = 0.0;
                for (std::size_t p = 0; p < count; ++p) {
                    v += partials[p].amplitude * sineAt(sine, at[p]);
                    advance(at[p], step[p]);
                }
                const double env = envNow + slope * static_cast<double>(m - n);
                left_[i] += static_cast<float>(v * env * toLeft);
                right_[i] += static_cast<float>(v * env * toRight);
                advance(i, 1);
            }
            envNow = envNext;
        }
    }

    // Low-passed noise swelling with slow sines of whole cycles per loop;
    // the filter runs round the loop twice so its state at the end is the
    // state it started from.
    void addWind(std::uint64_t seed, double cutoff, double amplitude, int swellCycles) {
        const std::vector<float>& sine = sineTable();
        Rng rng(seed);
        std::vector<float> white(kFrames);
        for (float& w : white) {
            w = static_cast<float>(rng.range(-1.0, 1.0));
        }
        const double a = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / kMusicRate);
        double l1 = 0, l2 = 0, r1 = 0, r2 = 0;
        std::uint64_t slow = 0;
        std::uint64_t slower = 0;
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t i = 0; i < kFrames; ++i) {
                // The right channel hears the noise half a loop later: wide, not mono.
                const std::size_t later = i < kFrames / 2 ? i + kFrames / 2 : i - kFrames / 2;
                l1 += a * (white[i] - l1);
                l2 += a * (l1 - l2);
                r1 += a * (white[later] - r1);
                r2 += a * (r1 - r2);
                if (pass == 1) {
                    const double swell =
                        0.55 + 0.3 * sineAt(sine, slow) + 0.15 * sineAt(sine, slower);
                    left_[i] += static_cast<float>(l2 * swell * amplitude);
                    right_[i] += static_cast<float>(r2 * swell * amplitude);
                    advance(slow, static_cast<std::uint64_t>(swellCycles));
                    advance(slower, 3);
                }
            }
        }
    }

    StereoTrack normalised() && {
        const double loudness = integratedLoudness(left_, right_, kMusicRate);
        const auto gain = static_cast<float>(std::pow(10.0, (kMusicLoudness - loudness) / 20.0));
        StereoTrack track;
        track.loopStart = static_cast<std::size_t>(kEdge);
        track.loopFrames = kFrames;
        for (auto [from, to] : {std::pair{&left_, &track.left}, std::pair{&right_, &track.right}}) {
            // Notes start on a grid from 0; the loop starts between them, so
            // its seam never falls on a note's steep onset.
            std::rotate(from->begin(), from->begin() + kSeamOffset, from->end());
            to->reserve(kFrames + 2 * static_cast<std::size_t>(kEdge));
            to->insert(to->end(), from->end() - kEdge, from->end());
            to->insert(to->end(), from->begin(), from->end());
            to->insert(to->end(), from->begin(), from->begin() + kEdge);
            for (float& x : *to) {
                x *= gain;
            }
        }
        return track;
    }

  private:
    std::vector<float> left_;
    std::vector<float> right_;
};

// Chords of MIDI notes, each held for `seconds` and crossfading into the
// next over `fade`; the last fades into the first across the loop's seam.
void addPads(Canvas& canvas, std::span<const std::vector<double>> chords, double fade,
             std::span<const Partial> partials, double amplitude) {
    const double seconds = static_cast<double>(kMusicSeconds) / static_cast<double>(chords.size());
    for (std::size_t c = 0; c < chords.size(); ++c) {
        const std::vector<double>& chord = chords[c];
        for (std::size_t v = 0; v < chord.size(); ++v) {
            // Each note twice, a hair apart in pitch and on either side: the
            // slow beating between them keeps a held chord alive.
            const double spread =
                (static_cast<double>(v) / static_cast<double>(chord.size()) - 0.5);
            for (int side : {-1, 1}) {
                Note note{midiHz(chord[v] + 0.06 * side),
                          seconds * static_cast<double>(c) - fade / 2,
                          seconds + fade,
                          fade,
                          fade,
                          0.0,
                          amplitude,
                          0.8 * spread + 0.35 * side};
                if (note.start < 0.0) {
                    note.start += kMusicSeconds;
                }
                canvas.add(note, partials);
            }
        }
    }
}

// Plucked or struck notes from each chord's upper notes, `perChord` to a
// chord, walking up and down the chord.
void addPlucks(Canvas& canvas, std::span<const std::vector<double>> chords, int perChord,
               double transpose, double decay, std::span<const Partial> partials,
               double amplitude) {
    const double seconds = static_cast<double>(kMusicSeconds) / static_cast<double>(chords.size());
    const double gap = seconds / perChord;
    static constexpr int kWalk[] = {0, 2, 1, 3, 2, 1};
    for (std::size_t c = 0; c < chords.size(); ++c) {
        const std::vector<double>& chord = chords[c];
        for (int k = 0; k < perChord; ++k) {
            const std::size_t v = (1 + static_cast<std::size_t>(kWalk[k % 6])) % chord.size();
            const double pan = k % 2 == 0 ? -0.45 : 0.45;
            const double loud = k % 4 == 0 ? 1.0 : 0.7;
            canvas.add({midiHz(chord[v] + transpose), seconds * static_cast<double>(c) + gap * k,
                        decay * 5.0, 0.004, decay, decay, amplitude * loud, pan},
                       partials);
        }
    }
}

StereoTrack stormy() {
    // A minor, low and slow: six chords of twenty seconds.
    static const std::vector<double> chords[] = {{33, 45, 52, 57, 60}, {29, 41, 48, 53, 57},
                                                 {31, 43, 50, 55, 58}, {28, 40, 47, 52, 55},
                                                 {26, 38, 45, 50, 53}, {28, 40, 47, 52, 56}};
    static constexpr Partial dark[] = {{1.0, 1.0}, {2.0, 0.22}, {3.0, 0.05}};
    Canvas canvas;
    addPads(canvas, chords, 8.0, dark, 0.1);
    canvas.addWind(0x57041ull, 320.0, 0.9, 5);
    return std::move(canvas).normalised();
}

StereoTrack hills() {
    // C major with added seconds and sevenths, higher and brighter: eight
    // chords of fifteen seconds under slow bell-like arpeggios.
    static const std::vector<double> chords[] = {
        {48, 55, 62, 64, 67}, {47, 55, 62, 67, 71}, {45, 52, 59, 60, 64}, {41, 53, 57, 60, 64},
        {48, 55, 60, 64, 72}, {43, 55, 60, 62, 67}, {38, 53, 57, 60, 64}, {43, 55, 59, 62, 67}};
    static constexpr Partial open[] = {{1.0, 1.0}, {2.0, 0.45}, {3.0, 0.25}, {4.0, 0.12}};
    static constexpr Partial bell[] = {{1.0, 1.0}, {2.0, 0.3}, {2.76, 0.18}, {5.4, 0.06}};
    Canvas canvas;
    addPads(canvas, chords, 4.0, open, 0.06);
    addPlucks(canvas, chords, 8, 12.0, 0.9, bell, 0.05);
    canvas.addWind(0x41115ull, 2500.0, 0.15, 7);
    return std::move(canvas).normalised();
}

StereoTrack mars() {
    // D dorian, warm and close: mellow reedy pads and short dry plucks, no
    // echo, eight chords of fifteen seconds.
    static const std::vector<double> chords[] = {
        {38, 50, 57, 60, 65}, {34, 46, 53, 58, 62}, {36, 48, 55, 60, 64}, {33, 45, 52, 57, 60},
        {31, 43, 50, 55, 58}, {41, 50, 57, 62, 65}, {39, 46, 55, 58, 63}, {33, 45, 52, 57, 61}};
    static constexpr Partial warm[] = {
        {1.0, 1.0}, {2.0, 0.5}, {3.0, 0.3}, {4.0, 0.14}, {5.0, 0.08}};
    static constexpr Partial pluck[] = {
        {1.0, 1.0}, {2.0, 0.6}, {3.0, 0.35}, {4.0, 0.2}, {6.0, 0.08}};
    Canvas canvas;
    addPads(canvas, chords, 3.0, warm, 0.05);
    addPlucks(canvas, chords, 12, 0.0, 0.35, pluck, 0.09);
    canvas.addWind(0x3A125ull, 900.0, 0.12, 4);
    return std::move(canvas).normalised();
}

} // namespace

StereoTrack synthesiseMusic(Mood mood) {
    switch (mood) {
    case Mood::Stormy:
        return stormy();
    case Mood::Hills:
        return hills();
    case Mood::Mars:
        break;
    }
    return mars();
}

} // namespace kestrava::assetgen
