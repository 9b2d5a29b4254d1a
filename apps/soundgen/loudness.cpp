/*
 * Measures a clip's loudness and rescales tracks to a target with it. Samples become block powers,
 * two passes of gating choose which blocks count, and the average becomes decibels. The gain is
 * the gap between that figure and the target.
 */
#include "loudness.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {

constexpr double BLOCK_SECONDS = 0.05;
constexpr double ABSOLUTE_GATE_DB = -70;
constexpr double RELATIVE_GATE_DB = -10;

double toDb(double power) {
    // The floor keeps log10 away from zero, so silence reads as -200 dB.
    return 10 * std::log10(std::max(power, 1e-20));
}

double meanAbove(const std::vector<double>& powers, double gateDb) {
    double sum = 0;
    int count = 0;
    for (double p : powers) {
        if (toDb(p) < gateDb) continue;
        sum += p;
        ++count;
    }
    return count > 0 ? sum / count : 0;
}

}  // namespace

double loudnessDb(const std::vector<std::vector<float>>& channels, int sampleRate) {
    if (channels.empty() || channels.front().empty()) return toDb(0);
    const size_t frames = channels.front().size();
    const size_t block = std::max<size_t>(1, static_cast<size_t>(BLOCK_SECONDS * sampleRate));
    std::vector<double> powers;
    for (size_t start = 0; start < frames; start += block) {
        const size_t end = std::min(frames, start + block);
        double sum = 0;
        for (const auto& samples : channels)
            for (size_t i = start; i < end; ++i) sum += double(samples[i]) * samples[i];
        powers.push_back(sum / static_cast<double>((end - start) * channels.size()));
    }
    // Blocks at -10, -10 and -40 dB average about -11.8, so the second gate is about -21.8 and the
    // result is -10.
    const double ungated = meanAbove(powers, ABSOLUTE_GATE_DB);
    return toDb(meanAbove(powers, std::max(ABSOLUTE_GATE_DB, toDb(ungated) + RELATIVE_GATE_DB)));
}

}  // namespace soundgen

#include "levels.h"

namespace soundgen {

void setLoudness(Track& track, double targetDb) {
    std::vector<std::vector<float>> channels;
    for (int c = 0; c < track.channelCount(); ++c) channels.push_back(track.channel(c));
    const double now = loudnessDb(channels, SAMPLE_RATE);
    // Divided by 20 because samples are amplitudes, not powers: from -10 to -16 dB the factor is
    // about 0.5.
    track.scale(static_cast<float>(std::pow(10.0, (targetDb - now) / 20)));
}

}  // namespace soundgen
