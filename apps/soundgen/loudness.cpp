/*
 * Measures loudness and true peak, and imitates a small speaker. Both loudness figures start from
 * the same list of block powers: samples are filtered, squared and averaged in overlapping blocks,
 * then either gated and averaged for a whole track or searched for the loudest block. The true
 * peak works on the unfiltered samples and also looks between them.
 */
#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "biquad.h"

namespace soundgen {
namespace {

constexpr double BLOCK_SECONDS = 0.4;
constexpr int STEPS_PER_BLOCK = 4;  // 75 % overlap
constexpr double ABSOLUTE_GATE_LUFS = -70;
constexpr double RELATIVE_GATE_LU = -10;
constexpr double PHONE_CUTOFF_HZ = 300;

// The two stages of K-weighting, designed for any rate from the filters'
// analog prototypes: a high shelf of about +4 dB for the head, then a high-pass
// near 38 Hz (the revised low-frequency B curve).
Biquad headShelf(int rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    // The tangent bends the frequency scale so that the digital filter keeps its corner at f0
    // whatever the rate.
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

Biquad lowCut(int rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double a0 = 1 + k / q + k * k;
    // The weights 1, -2, 1 add up to 0, so a constant offset in the samples is filtered out and
    // doesn't count as loudness.
    return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

std::vector<double> toDoubles(const std::vector<float>& samples) {
    return {samples.begin(), samples.end()};
}

// Mean square of the K-weighted signal, summed over the channels (each weighs 1
// for a mono or stereo clip), for every 400 ms block stepped by 100 ms.
std::vector<double> blockPowers(const Channels& channels, int rate) {
    const size_t block = static_cast<size_t>(BLOCK_SECONDS * rate);
    const size_t step = block / STEPS_PER_BLOCK;
    const size_t frames = channels.empty() ? 0 : channels.front().size();
    // A clip shorter than one block is filled up with silence, so there is at least one block and
    // the subtraction below can't wrap.
    const size_t padded = std::max(frames, block);
    // At 48000 Hz a block is 19200 samples and a step 4800, so one second gives (48000 - 19200) /
    // 4800 + 1 = 7 blocks.
    std::vector<double> powers((padded - block) / step + 1, 0.0);
    for (const auto& samples : channels) {
        std::vector<double> weighted = lowCut(rate).run(headShelf(rate).run(toDoubles(samples)));
        weighted.resize(padded, 0.0);
        // Running sums of the squares: each block's total is then one subtraction, although the
        // blocks overlap.
        std::vector<double> prefix(padded + 1, 0.0);
        for (size_t i = 0; i < padded; ++i) prefix[i + 1] = prefix[i] + weighted[i] * weighted[i];
        for (size_t b = 0; b < powers.size(); ++b)
            powers[b] += (prefix[b * step + block] - prefix[b * step]) / static_cast<double>(block);
    }
    return powers;
}

// The floor keeps the logarithm finite: digital silence reads about -300.7.
double lufsOf(double power) {
    return -0.691 + 10 * std::log10(std::max(power, 1e-30));
}

// Averages the powers, not their decibel values, over the blocks louder than the gate. If none
// passes the result is 0, which lufsOf can still take.
double meanAbove(const std::vector<double>& powers, double gateLufs) {
    double sum = 0;
    size_t count = 0;
    for (double p : powers) {
        if (lufsOf(p) <= gateLufs) continue;
        sum += p;
        ++count;
    }
    return count > 0 ? sum / static_cast<double>(count) : 0;
}

// A windowed-sinc interpolator for the three points between each pair of samples.
constexpr int OVERSAMPLING = 4;
constexpr int TAPS_PER_PHASE = 12;

std::vector<std::vector<double>> interpolationPhases() {
    std::vector<std::vector<double>> phases(OVERSAMPLING);
    const int half = TAPS_PER_PHASE / 2;
    for (int p = 0; p < OVERSAMPLING; ++p) {
        // Phase p holds the weights for the point p quarters of the way to the next sample, using
        // neighbours -5 to 6.
        const double frac = static_cast<double>(p) / OVERSAMPLING;
        for (int t = -half + 1; t <= half; ++t) {
            const double x = t - frac;
            const double sinc =
                x == 0 ? 1 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
            // Dividing by half + 1 = 7 keeps the window above zero, since x stays between -5.75
            // and 6.
            const double window = 0.5 + 0.5 * std::cos(std::numbers::pi * x / (half + 1));
            phases[static_cast<size_t>(p)].push_back(sinc * window);
        }
    }
    return phases;
}

}  // namespace

// Gates twice, so that pauses don't pull the figure down. Blocks above -70 give a first mean; if
// that is -20 LUFS, the second pass keeps only blocks above -30. The max stops a very quiet clip
// from moving the gate below -70.
double integratedLoudness(const Channels& channels, int sampleRate) {
    const std::vector<double> powers = blockPowers(channels, sampleRate);
    const double absoluteMean = meanAbove(powers, ABSOLUTE_GATE_LUFS);
    const double relativeGate = lufsOf(absoluteMean) + RELATIVE_GATE_LU;
    return lufsOf(meanAbove(powers, std::max(ABSOLUTE_GATE_LUFS, relativeGate)));
}

// Because of the padding, a 0.14 s click is averaged over a full 0.4 s block and reads lower than
// its sound alone would.
double maxMomentaryLoudness(const Channels& channels, int sampleRate) {
    const std::vector<double> powers = blockPowers(channels, sampleRate);
    return lufsOf(powers.empty() ? 0 : *std::max_element(powers.begin(), powers.end()));
}

double truePeakDb(const Channels& channels) {
    // Built on the first call and shared by later ones.
    static const std::vector<std::vector<double>> phases = interpolationPhases();
    const int half = TAPS_PER_PHASE / 2;
    double peak = 0;
    for (const auto& samples : channels) {
        const long n = static_cast<long>(samples.size());
        for (long i = 0; i < n; ++i) {
            peak = std::max(peak, std::abs(static_cast<double>(samples[static_cast<size_t>(i)])));
            // Starts at 1 because phase 0 is the sample itself, already compared above.
            for (int p = 1; p < OVERSAMPLING; ++p) {
                double value = 0;
                const std::vector<double>& taps = phases[static_cast<size_t>(p)];
                for (int t = -half + 1; t <= half; ++t) {
                    const long at = i + t;
                    // Neighbours beyond either end count as silence.
                    if (at < 0 || at >= n) continue;
                    value +=
                        taps[static_cast<size_t>(t + half - 1)] * samples[static_cast<size_t>(at)];
                }
                peak = std::max(peak, std::abs(value));
            }
        }
    }
    return 20 * std::log10(std::max(peak, 1e-30));
}

Channels throughPhoneSpeaker(const Channels& channels, int sampleRate) {
    const Biquad stage = Biquad::highPass(PHONE_CUTOFF_HZ, std::numbers::sqrt2 / 2, sampleRate);
    Channels out;
    for (const auto& samples : channels) {
        // Running the stage twice doubles the slope to about 24 dB per octave, and leaves 300 Hz
        // about 6 dB down. run() keeps its history in local variables, so one stage serves both
        // passes and every channel.
        const std::vector<double> filtered = stage.run(stage.run(toDoubles(samples)));
        out.emplace_back(filtered.begin(), filtered.end());
    }
    return out;
}

}  // namespace soundgen
