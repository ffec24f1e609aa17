// The start of a track is found by cross-correlation through an FFT: tracks
// are minutes long and a search frame by frame over seconds of offsets would
// take minutes under the sanitizers.
#include "TrackMatch.h"

#include "audio/OggDecoder.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numbers>

namespace kestrava::testing {

namespace {

using Complex = std::complex<double>;

// In place, radix 2; `a.size()` a power of two. Inverse without the 1/n.
void fft(std::vector<Complex>& a, bool inverse) {
    const std::size_t n = a.size();
    // Puts the elements in bit-reversed order, which the butterflies below need to work in place.
    // j counts with its carry running down from the top bit: for n = 8 it goes 0, 4, 2, 6, 1, 5,
    // 3, 7. Swapping only when i < j keeps a pair from being swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(a[i], a[j]);
        }
    }
    // Each pass joins transforms of len / 2 into transforms of len. The sign of the angle is all
    // that separates forward from inverse, so a caller of the inverse divides by n itself.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle =
            2.0 * std::numbers::pi / static_cast<double>(len) * (inverse ? 1.0 : -1.0);
        const Complex step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            Complex w(1.0, 0.0);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const Complex u = a[i + k];
                const Complex v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

} // namespace

double Track::at(long long frame) const {
    if (frame < 0 || left.empty()) {
        return 0.0;
    }
    const long long end = loopStart + loopFrames;
    // With loopStart 4096 and loopFrames 1000 the loop ends at 5096: frame 5096 reads 4096 again,
    // and frame 6100 reads 4096 + 2004 % 1000 = 4100. Without a loop, frames past the end are
    // silence.
    if (frame >= end && loopFrames > 0) {
        frame = loopStart + (frame - loopStart) % loopFrames;
    }
    return frame < static_cast<long long>(left.size()) ? left[static_cast<std::size_t>(frame)]
                                                       : 0.0;
}

double Track::loopLevel() const {
    double sum = 0.0;
    for (long long i = loopStart; i < loopStart + loopFrames; ++i) {
        sum += at(i) * at(i);
    }
    // The floor of 1 makes a track without a loop give 0 instead of dividing by zero.
    return std::sqrt(sum / static_cast<double>(std::max(1LL, loopFrames)));
}

Track loadTrack(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    Track track;
    const DecodedSound d = decodeOgg(bytes);
    OggStream stream;
    if (d.pcm.empty() || !stream.open(bytes)) {
        return track;
    }
    track.loopStart = stream.loop().start;
    track.loopFrames = stream.loop().frames;
    const auto* s = reinterpret_cast<const std::int16_t*>(d.pcm.data());
    // Two bytes per 16-bit sample, times the channels, make one frame.
    const std::size_t frames = d.pcm.size() / (2 * static_cast<std::size_t>(d.channels));
    for (std::size_t i = 0; i < frames; ++i) {
        track.left.push_back(s[static_cast<std::size_t>(d.channels) * i] / 32768.0);
    }
    return track;
}

Match matchTrack(const Recording& rec, std::size_t from, std::size_t to, const Track& track,
                 long long offset) {
    // Sums for a least-squares fit of the recording to gain times track. If the recording is the
    // track at half level, rt = 0.5 tt and rr = 0.25 tt, so the gain is 0.5 and the correlation 1.
    double rt = 0.0, tt = 0.0, rr = 0.0;
    to = std::min(to, rec.frames());
    for (std::size_t i = from; i < to; ++i) {
        const double r = rec.samples[0][i];
        const double t = track.at(static_cast<long long>(i) - offset);
        rt += r * t;
        tt += t * t;
        rr += r * r;
    }
    // The tiny terms turn silence on either side into 0 rather than 0 / 0.
    return {rt / (tt + 1e-30), rt / std::sqrt(tt * rr + 1e-30)};
}

long long findTrackStart(const Recording& rec, std::size_t from, std::size_t length,
                         const Track& track, std::size_t latest) {
    if (from + length > rec.frames() || length == 0) {
        return -1;
    }
    // No start before the recording is tried, so a found start is at least 0 and cannot be
    // confused with -1.
    latest = std::min(latest, from);
    // corr[k] = sum over i of segment[i] * track(k + i), for track frames k
    // from 0 to `latest` at the segment's first frame.
    const std::size_t span = latest + length;
    std::size_t n = 1;
    // The FFT correlates in a circle; the zero padding keeps wrapped products out of the shifts
    // read below. With latest 3 and length 5, span is 8 and n becomes 16.
    while (n < span + length) {
        n <<= 1;
    }
    std::vector<Complex> t(n), s(n);
    for (std::size_t i = 0; i < span; ++i) {
        t[i] = track.at(static_cast<long long>(i));
    }
    for (std::size_t i = 0; i < length; ++i) {
        s[i] = rec.samples[0][from + i];
    }
    fft(t, false);
    fft(s, false);
    for (std::size_t i = 0; i < n; ++i) {
        // Multiplying by the conjugate of the segment's spectrum gives correlation; without the
        // conjugate it would be convolution.
        t[i] *= std::conj(s[i]);
    }
    fft(t, true);
    // Normalised by the track's own energy under the segment, so a loud
    // passage does not win over the right one.
    std::vector<double> energy(span + 1, 0.0);
    // Running sums, so the energy under any segment is one subtraction.
    for (std::size_t i = 0; i < span; ++i) {
        const double v = track.at(static_cast<long long>(i));
        energy[i + 1] = energy[i] + v * v;
    }
    double best = -1.0;
    std::size_t bestK = 0;
    for (std::size_t k = 0; k <= latest; ++k) {
        const double e = energy[k + length] - energy[k];
        // Dividing by n completes the inverse transform. The segment's own energy is the same for
        // every k and is left out, so c serves only to rank the shifts.
        const double c = t[k].real() / static_cast<double>(n) / std::sqrt(e + 1e-30);
        if (c > best) {
            best = c;
            bestK = k;
        }
    }
    // The segment opens at track frame bestK, so frame 0 sounded that much earlier: from 100000
    // with bestK 3000 gives 97000.
    return static_cast<long long>(from) - static_cast<long long>(bestK);
}

double largestStep(const Recording& rec, int c, std::size_t from, std::size_t to) {
    const std::vector<float>& s = rec.samples[static_cast<std::size_t>(c)];
    double largest = 0.0;
    // Starts one frame in, so the step into `from` from the frame before is not counted. Fewer
    // than two frames give 0.
    for (std::size_t i = from + 1; i < std::min(to, s.size()); ++i) {
        largest = std::max(largest, static_cast<double>(std::fabs(s[i] - s[i - 1])));
    }
    return largest;
}

} // namespace kestrava::testing
