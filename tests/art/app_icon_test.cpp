#include "art/app_icon.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tess::art {
namespace {

struct Pixel {
    uint8_t r, g, b, a;
};

Pixel at(const PixelCanvas& c, int x, int y) {
    const uint8_t* p = c.rgba().data() + (static_cast<size_t>(y) * c.width() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// The sky is blue over red everywhere; the tiles, their animals and the
// golden path are red over blue.
bool sky(Pixel p) {
    return p.b > p.r;
}

TEST(MaskableAppIcon, SkyFillsEveryPixelAndTheMatchKeepsInsideTheMaskCircle) {
    for (const int size : {192, 512}) {
        const PixelCanvas icon = paintMaskableAppIcon(size);
        const float safe = 0.4f * static_cast<float>(size);
        int matchInside = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const Pixel p = at(icon, x, y);
                ASSERT_EQ(p.a, 255) << "see-through at " << x << "," << y << " of " << size;
                const float dx = x + 0.5f - size * 0.5f, dy = y + 0.5f - size * 0.5f;
                if (std::hypot(dx, dy) > safe) {
                    ASSERT_TRUE(sky(p)) << "the match reaches " << x << "," << y << " of " << size
                                        << ", where a round mask cuts it";
                } else if (!sky(p)) {
                    ++matchInside;
                }
            }
        }
        // A tenth of the safe circle at least: the match is drawn, not lost.
        EXPECT_GT(matchInside, static_cast<int>(0.1f * 3.1416f * safe * safe)) << size;
    }
}

TEST(AppIcon, CornersAreClearSoDesktopsShowTheRoundedSquare) {
    const PixelCanvas icon = paintAppIcon(64);
    EXPECT_EQ(at(icon, 0, 0).a, 0);
    EXPECT_EQ(at(icon, 63, 63).a, 0);
    EXPECT_EQ(at(icon, 32, 2).a, 255);
}

}  // namespace
}  // namespace tess::art
