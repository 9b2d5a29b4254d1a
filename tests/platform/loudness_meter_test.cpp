// The meters that set every shipped level and then check it: a fault in them
// would skew music and effects alike and still pass the shipped-file checks,
// so they are pinned here to signals whose figures are known — the loudness
// standard's own test tones among them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "loudness.h"
#include "repetition.h"
#include "frequency_balance.h"

namespace {

constexpr int RATE = 44100;
constexpr double LU_TOLERANCE = 0.1;

using soundgen::Channels;

std::vector<float> sine(double hz, double dbfs, double seconds, double phase = 0) {
    const double amplitude = std::pow(10.0, dbfs / 20);
    std::vector<float> out(static_cast<size_t>(seconds * RATE));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(
            amplitude *
            std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / RATE + phase));
    return out;
}

// Segments of a 1 kHz sine, each at its level for its seconds, on both channels.
Channels stereoSteps(const std::vector<std::pair<double, double>>& levelsAndSeconds) {
    std::vector<float> joined;
    for (const auto& [dbfs, seconds] : levelsAndSeconds) {
        const std::vector<float> part = sine(1000, dbfs, seconds);
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return {joined, joined};
}

TEST(LoudnessMeter, ReadsTheStandardTestTones) {
    const struct {
        std::string name;
        Channels channels;
        double lufs;
    } cases[] = {
        {"mono 1 kHz at -20 dBFS", {sine(1000, -20, 5)}, -23.0},
        {"stereo 1 kHz at -23 dBFS", stereoSteps({{-23, 20}}), -23.0},
        {"stereo 1 kHz at -33 dBFS", stereoSteps({{-33, 20}}), -33.0},
        {"quiet ends under the relative gate", stereoSteps({{-36, 10}, {-23, 60}, {-36, 10}}),
         -23.0},
        {"silence-like ends under the absolute gate",
         stereoSteps({{-72, 10}, {-36, 10}, {-23, 60}, {-36, 10}, {-72, 10}}), -23.0},
        {"louder middle averaged in", stereoSteps({{-26, 20}, {-20, 20.1}, {-26, 20}}), -23.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(soundgen::integratedLoudness(c.channels, RATE), c.lufs, LU_TOLERANCE) << c.name;
}

TEST(LoudnessMeter, MomentaryLoudnessIsTheLoudestWindow) {
    EXPECT_NEAR(soundgen::maxMomentaryLoudness(stereoSteps({{-36, 5}, {-23, 2}, {-36, 5}}), RATE),
                -23.0, LU_TOLERANCE);
    // A 100 ms blip counts a quarter of a 400 ms window: 6 dB under its steady loudness.
    EXPECT_NEAR(soundgen::maxMomentaryLoudness({sine(1000, -20, 0.1)}, RATE), -23.0 - 6.02, 0.2);
}

TEST(LoudnessMeter, TruePeakFindsThePeaksBetweenSamples) {
    // A quarter-rate sine sampled 45 degrees off its crests: every sample is 3 dB under the peak.
    const std::vector<float> offCrest = sine(RATE / 4.0, -6, 1, std::numbers::pi / 4);
    float samplePeak = 0;
    for (float s : offCrest) samplePeak = std::max(samplePeak, std::abs(s));
    EXPECT_NEAR(20 * std::log10(samplePeak), -9.0, 0.1);
    EXPECT_NEAR(soundgen::truePeakDb({offCrest}), -6.0, 0.5);
    EXPECT_NEAR(soundgen::truePeakDb({sine(1000, -1, 1)}), -1.0, 0.05);
}

TEST(LoudnessMeter, APhoneSpeakerLosesTheBassAndKeepsTheMids) {
    auto loss = [](double hz) {
        const Channels tone = {sine(hz, -20, 3)};
        return soundgen::integratedLoudness(tone, RATE) -
               soundgen::integratedLoudness(soundgen::throughPhoneSpeaker(tone, RATE), RATE);
    };
    EXPECT_GT(loss(80), 20);
    EXPECT_LT(loss(2000), 0.5);
}

TEST(Spectrum, PlacesPowerWhereTheToneIs) {
    const soundgen::Spectrum high = soundgen::longTermSpectrum({sine(3000, -20, 2)}, RATE);
    const soundgen::Spectrum low = soundgen::longTermSpectrum({sine(200, -20, 2)}, RATE);
    EXPECT_NEAR(soundgen::spectralCentroid(high), 3000, 30);
    EXPECT_NEAR(soundgen::bandShare(high, 2000, 5000), 1.0, 0.01);
    EXPECT_NEAR(soundgen::bandShare(low, 2000, 8000), 0.0, 0.01);
    EXPECT_NEAR(soundgen::spectraCorrelation(high, high), 1.0, 1e-9);
    EXPECT_LT(soundgen::spectraCorrelation(high, low), 0.5);
}

TEST(Repetition, CountsBarsThatReturn) {
    constexpr double BAR = 0.5;
    // Four bars of four different pitches, then the same four again.
    std::vector<float> bars;
    for (int pass = 0; pass < 2; ++pass)
        for (double hz : {220.0, 330.0, 440.0, 550.0}) {
            const std::vector<float> bar = sine(hz, -20, BAR);
            bars.insert(bars.end(), bar.begin(), bar.end());
        }
    EXPECT_NEAR(soundgen::distinctBarShare({bars}, RATE, BAR), 0.5, 1e-9);
    EXPECT_NEAR(soundgen::distinctBarShare({bars}, RATE, BAR * 4), 0.5, 1e-9);
    EXPECT_NEAR(soundgen::distinctBarShare({bars}, RATE, BAR * 8), 1.0, 1e-9);
}

}  // namespace
