// The two K-weighting biquads are designed for the signal's own rate from
// their analogue prototypes (shelf near 1.7 kHz, +4 dB; high pass near
// 38 Hz), so 44.1 kHz is measured as exactly as 48 kHz.
#include "tools/assetgen/Loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace kestrava::assetgen {

namespace {

// Measures loudness by filtering each channel through two biquads in series, storing its mean
// power per 100 ms step, and joining the steps into overlapping blocks that are gated and
// averaged. Averages are taken on power, and toLufs converts to decibels only for gate comparisons
// and the result. A Biquad carries its last two inputs and outputs between calls, so each channel
// needs fresh filters and samples in time order.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    double run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

Biquad shelf(int rate) {
    const double f0 = 1681.974450955533;
    const double gainDb = 3.999843853973347;
    const double q = 0.7071752369554196;
    // The tangent prewarps f0 for the bilinear transform, so the corner stays in place at any
    // rate. Gain is 1 at DC and vh, about 1.585, at the top of the band.
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad highPass(int rate) {
    const double f0 = 38.13547087602444;
    const double q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    // The numerator sums to zero, which blocks DC. It is not divided by a0, so the gain at the top
    // is a0, about 1.005 at 48 kHz.
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// Mean square of the K-weighted channel in each 100 ms step.
std::vector<double> weightedSteps(const std::vector<float>& channel, int rate) {
    Biquad a = shelf(rate);
    Biquad b = highPass(rate);
    const std::size_t step = static_cast<std::size_t>(rate) / 10;
    // Only whole steps count: at 44100 Hz a step is 4410 samples, so 10000 samples give two steps
    // and the last 1180 are ignored.
    std::vector<double> steps(channel.size() / step, 0.0);
    for (std::size_t i = 0; i < steps.size() * step; ++i) {
        const double y = b.run(a.run(channel[i]));
        steps[i / step] += y * y / static_cast<double>(step);
    }
    return steps;
}

// Silence maps to -inf, which no gate lets through because the comparison is strict.
double toLufs(double meanSquare) {
    return meanSquare > 0.0 ? -0.691 + 10.0 * std::log10(meanSquare)
                            : -std::numeric_limits<double>::infinity();
}

} // namespace

double integratedLoudness(const std::vector<float>& left, const std::vector<float>& right,
                          int rate) {
    const std::vector<double> l = weightedSteps(left, rate);
    const std::vector<double> r = weightedSteps(right, rate);
    std::vector<double> blocks; // four steps each, one step apart
    // One second gives ten steps and so seven blocks; under 400 ms gives none, and the result is
    // -inf. r is indexed by l's size, hence the equal lengths.
    for (std::size_t i = 0; i + 4 <= l.size(); ++i) {
        double sum = 0.0;
        for (std::size_t j = i; j < i + 4; ++j) {
            sum += (l[j] + r[j]) / 4.0;
        }
        blocks.push_back(sum);
    }
    const auto gatedMean = [&](double gate) {
        double sum = 0.0;
        std::size_t n = 0;
        for (double z : blocks) {
            if (toLufs(z) > gate) {
                sum += z;
                ++n;
            }
        }
        return n == 0 ? 0.0 : sum / static_cast<double>(n);
    };
    // The first pass sets the second gate: a mean of -20 LUFS gives a gate at -30.
    const double ungated = gatedMean(-70.0);
    return toLufs(gatedMean(toLufs(ungated) - 10.0));
}

} // namespace kestrava::assetgen
