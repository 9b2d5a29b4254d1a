/*
 * Brings tracks to a target loudness by measuring them and scaling all samples by one gain. Music
 * gets just that; effects are first faded out and then also held under a peak limit.
 */
#include "levels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "loudness.h"

namespace soundgen {
namespace {

// The fade before the silent end, long enough not to click.
constexpr double EFFECT_FADE_SECONDS = 0.03;

// Decibels to an amplitude factor, hence 20: from -20 to -14 is about 2.
float gainFor(double fromDb, double toDb) {
    return static_cast<float>(std::pow(10.0, (toDb - fromDb) / 20));
}

void fadeEnd(Track& track) {
    const size_t frames = track.frameCount();
    // The silent end is taken first and the fade gets what is left, so the unsigned subtractions
    // can't wrap on a very short track.
    const size_t silent =
        std::min(frames, static_cast<size_t>(EFFECT_SILENT_END_SECONDS * SAMPLE_RATE));
    const size_t fade =
        std::min(frames - silent, static_cast<size_t>(EFFECT_FADE_SECONDS * SAMPLE_RATE));
    const size_t fadeStart = frames - silent - fade;
    for (int c = 0; c < track.channelCount(); ++c) {
        std::vector<float>& samples = track.channel(c);
        for (size_t i = 0; i < fade; ++i) {
            const double x = static_cast<double>(i) / static_cast<double>(fade);
            samples[fadeStart + i] *=
                static_cast<float>(0.5 + 0.5 * std::cos(x * std::numbers::pi));
        }
        std::fill(samples.end() - static_cast<long>(silent), samples.end(), 0.0f);
    }
}

}  // namespace

void setIntegratedLoudness(Track& track, double targetLufs) {
    track.scale(gainFor(integratedLoudness(track.channels(), SAMPLE_RATE), targetLufs));
}

void finishEffect(Track& track, double targetLufs) {
    // Fading comes first because it changes the loudness measured next; the peak is read after
    // scaling and can only lower the gain.
    fadeEnd(track);
    track.scale(gainFor(maxMomentaryLoudness(track.channels(), SAMPLE_RATE), targetLufs));
    const double peak = truePeakDb(track.channels());
    if (peak > EFFECT_TRUE_PEAK_DBTP) track.scale(gainFor(peak, EFFECT_TRUE_PEAK_DBTP));
}

}  // namespace soundgen
