/*
 * Cuts the track into bars, mixes each down to one waveform with zero mean and unit energy, and
 * compares it with the bars before it until one matches. With that scaling a plain dot product is
 * the correlation, so a louder or quieter copy still counts as a repeat.
 */
#include "repetition.h"

#include <cmath>
#include <vector>

namespace soundgen {

double distinctBarShare(const Channels& channels, int sampleRate, double barSeconds) {
    if (channels.empty() || barSeconds <= 0) return 0;
    const size_t frames = channels.front().size();
    const double barFrames = barSeconds * sampleRate;
    const size_t length = static_cast<size_t>(barFrames);
    const size_t bars = static_cast<size_t>(static_cast<double>(frames) / barFrames);
    if (bars == 0 || length == 0) return 0;
    // Each bar mixed down, centred and scaled to unit energy.
    std::vector<std::vector<double>> shapes(bars, std::vector<double>(length, 0.0));
    for (size_t b = 0; b < bars; ++b) {
        // Starts come from the fractional bar length so rounding does not add up: at 114 BPM a bar
        // is 92842.1 frames, and stepping by `length` would slip a frame about every ten bars.
        const size_t first = static_cast<size_t>(std::lround(static_cast<double>(b) * barFrames));
        double mean = 0;
        for (size_t i = 0; i < length; ++i) {
            for (const auto& samples : channels) shapes[b][i] += samples[first + i];
            mean += shapes[b][i] / static_cast<double>(length);
        }
        double energy = 0;
        for (double& v : shapes[b]) {
            v -= mean;
            energy += v * v;
        }
        // A silent bar becomes all zeros, matches nothing and counts as distinct.
        const double norm = energy > 0 ? 1 / std::sqrt(energy) : 0;
        for (double& v : shapes[b]) v *= norm;
    }
    size_t distinct = 0;
    for (size_t b = 0; b < bars; ++b) {
        bool repeats = false;
        for (size_t earlier = 0; earlier < b && !repeats; ++earlier) {
            double dot = 0;
            for (size_t i = 0; i < length; ++i) dot += shapes[b][i] * shapes[earlier][i];
            repeats = dot > REPEAT_CORRELATION;
        }
        if (!repeats) ++distinct;
    }
    return static_cast<double>(distinct) / static_cast<double>(bars);
}

}  // namespace soundgen
