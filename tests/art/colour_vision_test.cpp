/*
 * Checks the colour tools in three layers: the CIEDE2000 difference between Lab colours, the
 * conversion from sRGB to Lab, and the simulation of colour-blind sight. The last test chains
 * them, simulating two colours, converting both and measuring how far apart they remain.
 */
#include "art/colour_vision.h"

#include <gtest/gtest.h>

namespace tess::art {
namespace {

TEST(ColourVision, Ciede2000MatchesThePublishedTestPairs) {
    // From Sharma, Wu and Dalal's table: hue rotation near blue, neutral
    // colours, a hue flip through grey, and large differences.
    struct Case {
        Lab first, second;
        float expected;
    };
    const Case cases[] = {
        {{50, 2.6772f, -79.7751f}, {50, 0, -82.7485f}, 2.0425f},
        {{50, 0, 0}, {50, -1, 2}, 2.3669f},
        {{50, 2.49f, -0.001f}, {50, -2.49f, 0.0009f}, 7.1792f},
        {{50, 2.5f, 0}, {73, 25, -18}, 27.1492f},
        {{50, 2.5f, 0}, {61, -5, 29}, 22.8977f},
        {{50, 2.5f, 0}, {56, -27, -3}, 31.9030f},
        {{50, 2.5f, 0}, {58, 24, 15}, 19.4535f},
    };
    for (const Case& c : cases) {
        // Both orders are tried because the difference must be symmetric, and averaging two hue
        // angles is where that easily breaks.
        EXPECT_NEAR(ciede2000(c.first, c.second), c.expected, 1e-3f) << c.expected;
        EXPECT_NEAR(ciede2000(c.second, c.first), c.expected, 1e-3f) << c.expected;
    }
    EXPECT_EQ(ciede2000({40, 10, -20}, {40, 10, -20}), 0);
}

TEST(ColourVision, LabOfWhiteGreyAndBlack) {
    const Lab white = labFromSrgb({1, 1, 1, 1});
    EXPECT_NEAR(white.l, 100, 0.01f);
    EXPECT_NEAR(white.a, 0, 0.01f);
    EXPECT_NEAR(white.b, 0, 0.01f);
    // sRGB 0.5 is about 0.214 in linear light, which gives L = 53.39; skipping the decoding would
    // give about 76.
    EXPECT_NEAR(labFromSrgb({0.5f, 0.5f, 0.5f, 1}).l, 53.39f, 0.05f);
    EXPECT_NEAR(labFromSrgb({0, 0, 0, 1}).l, 0, 0.01f);
}

TEST(ColourVision, DichromatsLoseRedAgainstGreenButKeepBlueAgainstYellow) {
    const auto apart = [](Color a, Color b, Vision v) {
        return ciede2000(labFromSrgb(simulateSrgb(a, v)), labFromSrgb(simulateSrgb(b, v)));
    };
    const Color red{0.85f, 0.25f, 0.1f, 1}, green{0.3f, 0.6f, 0.1f, 1};
    const Color blue{0.1f, 0.3f, 0.9f, 1}, yellow{0.95f, 0.85f, 0.2f, 1};
    EXPECT_GT(apart(red, green, Vision::Typical), 40);
    EXPECT_GT(apart(blue, yellow, Vision::Typical), 40);
    for (Vision v : {Vision::Deuteranopia, Vision::Protanopia}) {
        // The limit is relative to typical sight: a pair 60 apart must fall below 24.
        EXPECT_LT(apart(red, green, v), 0.4f * apart(red, green, Vision::Typical)) << visionName(v);
        EXPECT_GT(apart(blue, yellow, v), 40) << visionName(v);
        // Greys stay as they are, so a simulated picture keeps its lightness.
        for (float grey : {0.0f, 0.2f, 0.5f, 1.0f}) {
            const Color seen = simulateSrgb({grey, grey, grey, 1}, v);
            EXPECT_NEAR(seen.r, grey, 1e-3f);
            EXPECT_NEAR(seen.g, grey, 1e-3f);
            EXPECT_NEAR(seen.b, grey, 1e-3f);
        }
    }
    // Exact equality, so typical sight has to return the colour without a rounding round trip.
    EXPECT_EQ(simulateSrgb(red, Vision::Typical), red);
}

}  // namespace
}  // namespace tess::art
