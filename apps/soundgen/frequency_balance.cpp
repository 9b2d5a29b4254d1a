/*
 * Sums the power of overlapping windowed frames into one spectrum per clip, and derives single
 * figures from it: a centroid, a band's share and a likeness between two clips. The sum is not
 * divided by the number of frames. The figures don't depend on that, since a common factor cancels
 * in the ratios and is only a constant shift in dB, which the correlation removes.
 */
#include "frequency_balance.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace soundgen {
namespace {

// Must stay a power of two for fft. At 44100 Hz it gives bins about 5.4 Hz apart.
constexpr size_t FRAME = 8192;

// In-place radix-2 transform; `values.size()` is a power of two.
void fft(std::vector<std::complex<double>>& values) {
    const size_t n = values.size();
    // Puts the values in bit-reversed order, which the in-place passes below need. j counts up
    // from the top bit: for n = 8, i = 1, 2, 3 gives j = 4, 2, 6. The i < j test swaps each pair
    // once; without it the second visit would undo the swap.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(values[i], values[j]);
    }
    // Merges neighbouring transforms of half the length into one of the full length, until one
    // covers all values.
    for (size_t length = 2; length <= n; length <<= 1) {
        const double angle = -2 * std::numbers::pi / static_cast<double>(length);
        const std::complex<double> unit(std::cos(angle), std::sin(angle));
        for (size_t start = 0; start < n; start += length) {
            std::complex<double> w(1);
            for (size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> even = values[start + k];
                const std::complex<double> odd = values[start + k + length / 2] * w;
                values[start + k] = even + odd;
                values[start + k + length / 2] = even - odd;
                w *= unit;
            }
        }
    }
}

std::vector<double> thirdOctaveLevels(const Spectrum& s) {
    std::vector<double> levels;
    for (double centre = 50; centre <= 16000; centre *= std::pow(2.0, 1.0 / 3)) {
        // The edges are a sixth of an octave either side, 44.5 to 56.1 Hz for the first band, so
        // neighbouring bands meet.
        const double low = centre / std::pow(2.0, 1.0 / 6), high = centre * std::pow(2.0, 1.0 / 6);
        double sum = 0;
        for (size_t i = 0; i < s.power.size(); ++i) {
            const double hz = static_cast<double>(i) * s.binHz;
            if (hz >= low && hz < high) sum += s.power[i];
        }
        // The floor turns an empty band into -300 dB; minus infinity would spoil the means in the
        // correlation.
        levels.push_back(10 * std::log10(std::max(sum, 1e-30)));
    }
    return levels;
}

}  // namespace

Spectrum longTermSpectrum(const Channels& channels, int sampleRate) {
    Spectrum out{static_cast<double>(sampleRate) / FRAME, std::vector<double>(FRAME / 2 + 1, 0.0)};
    std::vector<double> window(FRAME);
    for (size_t i = 0; i < FRAME; ++i)
        window[i] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / FRAME);
    std::vector<std::complex<double>> values(FRAME);
    for (const auto& samples : channels) {
        // Frames overlap by half. A tail too short for a frame is left out, and a clip under 8192
        // samples yields an all-zero spectrum.
        for (size_t start = 0; start + FRAME <= samples.size(); start += FRAME / 2) {
            for (size_t i = 0; i < FRAME; ++i) values[i] = samples[start + i] * window[i];
            fft(values);
            for (size_t k = 0; k < out.power.size(); ++k) out.power[k] += std::norm(values[k]);
        }
    }
    return out;
}

double spectralCentroid(const Spectrum& s) {
    double weighted = 0, total = 0;
    for (size_t i = 0; i < s.power.size(); ++i) {
        weighted += static_cast<double>(i) * s.binHz * s.power[i];
        total += s.power[i];
    }
    return total > 0 ? weighted / total : 0;
}

double bandShare(const Spectrum& s, double lowHz, double highHz) {
    double inside = 0, total = 0;
    for (size_t i = 0; i < s.power.size(); ++i) {
        const double hz = static_cast<double>(i) * s.binHz;
        if (hz >= lowHz && hz < highHz) inside += s.power[i];
        total += s.power[i];
    }
    return total > 0 ? inside / total : 0;
}

// The band centres are fixed, so both lists have the same length even when the clips' sample rates
// differ.
double spectraCorrelation(const Spectrum& a, const Spectrum& b) {
    const std::vector<double> x = thirdOctaveLevels(a), y = thirdOctaveLevels(b);
    const double n = static_cast<double>(x.size());
    double mx = 0, my = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        mx += x[i] / n;
        my += y[i] / n;
    }
    double sxy = 0, sxx = 0, syy = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
        syy += (y[i] - my) * (y[i] - my);
    }
    // Levels without any spread have no defined correlation and give 0.
    return sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : 0;
}

}  // namespace soundgen
