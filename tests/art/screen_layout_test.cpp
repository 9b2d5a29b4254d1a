/*
 * Checks the arithmetic that links output pixels, window points and world positions. The viewport
 * is fitted into the output first, and the mappings then work relative to that rectangle and a
 * camera. The fixture's camera stands away from the origin, so a mapping that ignored its position
 * would fail.
 */
#include "art/screen_layout.h"

#include <gtest/gtest.h>

#include "engine/scene.h"

namespace tess::art {
namespace {

TEST(FitPortrait, KeepsNineBySixteenCentredInAnyOutput) {
    struct Case {
        int w, h;
        PixelRect expected;
    };
    // Fractions are cut off: 1080 * 9 / 16 = 607.5 becomes 607, and the remaining 1313 pixels
    // leave a left bar of 656. An output without width or height gives an empty rectangle.
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},       // exact
        {1080, 1920, {0, 0, 1080, 1920}},   // HiDPI exact
        {1920, 1080, {656, 0, 607, 1080}},  // landscape: bars left and right
        {540, 1200, {0, 120, 540, 960}},    // tall phone: bars above and below
        {0, 960, {}},
        {540, 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fitPortrait(c.w, c.h), c.expected) << c.w << "x" << c.h;
    }
}

class WorldMapping : public ::testing::Test {
  protected:
    WorldMapping() {
        GameObject& eye = scene.createObject("Main Camera");
        eye.setLocalPosition({2, -1, 0});
        camera = &eye.addComponent<Camera>();
        // Half the visible height is 8, so with the camera at y = -1 the view runs from -9 to 7.
        camera->orthographicSize = 8;
    }
    Scene scene;
    Camera* camera = nullptr;
};

TEST_F(WorldMapping, ViewportCentreIsTheCameraAndUpIsUp) {
    const PixelRect viewport{100, 0, 540, 960};
    const Vec2 centre = worldToOutput(*camera, {2, -1, 0}, viewport);
    EXPECT_FLOAT_EQ(centre.x, 100 + 270);
    EXPECT_FLOAT_EQ(centre.y, 480);
    // Half the visible height above the camera is the top edge.
    const Vec2 top = worldToOutput(*camera, {2, 7, 0}, viewport);
    EXPECT_FLOAT_EQ(top.y, 0);
}

TEST_F(WorldMapping, PointerRoundTripsThroughBarsAndHiDpi) {
    // A 2x output behind a 740 x 960 point window: pillarboxed viewport.
    const Vec2 windowSize{740, 960};
    const Vec2 outputSize{1480, 1920};
    // 1920 pixels of height allow a width of 1080, which leaves a bar of 200 on each side.
    const PixelRect viewport = fitPortrait(1480, 1920);
    for (const Vec3 world : {Vec3{2, -1, 0}, Vec3{-3.5f, 6.25f, 0}, Vec3{6, -7.5f, 0}}) {
        const Vec2 output = worldToOutput(*camera, world, viewport);
        // Converts output pixels to window points, here by 740 / 1480 = 0.5. windowToWorld has to
        // undo this scale before it takes off the viewport's offset.
        const Vec2 windowPoint{output.x * windowSize.x / outputSize.x,
                               output.y * windowSize.y / outputSize.y};
        const Vec2 back = windowToWorld(*camera, windowPoint, windowSize, outputSize, viewport);
        EXPECT_NEAR(back.x, world.x, 1e-4);
        EXPECT_NEAR(back.y, world.y, 1e-4);
    }
}

// The left bar is 656 pixels wide, so x = 10 lies well inside it. The result must not be clamped
// to the visible edge, or a press on the bar would count as one on the world's border.
TEST_F(WorldMapping, PointerInTheLeftBarLiesLeftOfTheVisibleWorld) {
    const PixelRect viewport = fitPortrait(1920, 1080);
    const Vec2 world = windowToWorld(*camera, {10, 540}, {1920, 1080}, {1920, 1080}, viewport);
    const float visibleLeft = 2 - camera->halfWidth({607, 1080});
    EXPECT_LT(world.x, visibleLeft);
}

}  // namespace
}  // namespace tess::art
