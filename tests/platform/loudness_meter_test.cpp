// The meter that sets every shipped level and then checks it: a fault in it
// would skew music and effects alike and still pass the shipped-file checks,
// so it is pinned here to signals whose loudness is known.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "loudness.h"

namespace {

constexpr int RATE = 44100;
constexpr double TOLERANCE_DB = 0.05;

// A 441 Hz sine: a whole number of cycles in every 50 ms block.
std::vector<float> sine(double amplitude, double seconds) {
    std::vector<float> out(static_cast<size_t>(seconds * RATE));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * 441.0 * i / RATE));
    return out;
}

std::vector<float> silence(double seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * RATE), 0.0f);
}

std::vector<float> joined(std::vector<float> a, const std::vector<float>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

double db(double amplitude) {
    return 20 * std::log10(amplitude);
}

TEST(LoudnessMeter, ReadsSignalsOfKnownLoudness) {
    // A sine's mean power is half its peak's square: 3.01 dB under its peak.
    const double halfSine = db(0.5) - 10 * std::log10(2.0);
    const struct {
        std::string name;
        std::vector<std::vector<float>> channels;
        double expectedDb;
    } cases[] = {
        {"mono sine", {sine(0.5, 1)}, halfSine},
        {"the same sine on both channels", {sine(0.5, 1), sine(0.5, 1)}, halfSine},
        {"one channel silent: half the power", {sine(0.5, 1), silence(1)}, halfSine - db(2) / 2},
        {"silence after the sound is gated out", {joined(sine(0.5, 0.5), silence(1.5))}, halfSine},
        {"a tail 20 dB down is gated out", {joined(sine(0.5, 1), sine(0.05, 1))}, halfSine},
        {"a tail 6 dB down counts",
         {joined(sine(0.5, 1), sine(0.25, 1))},
         10 * std::log10((0.125 + 0.03125) / 2)},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(soundgen::loudnessDb(c.channels, RATE), c.expectedDb, TOLERANCE_DB) << c.name;
}

}  // namespace
