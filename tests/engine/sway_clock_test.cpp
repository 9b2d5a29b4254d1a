/*
 * Checks that holding a clock component freezes the sway of the skeletons below it in the tree and
 * leaves others running. Time is driven by scene steps and read back as sway time or through the
 * scene's look mark. Releasing the clock must resume from the frozen value, without a jump.
 */
#include "engine/sway_clock.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/skeleton_animation.h"

namespace tess {
namespace {

// A quarter is exact in binary, so the sums below can be compared without tolerance.
constexpr float FRAME = 0.25f;

TEST(SwayClock, HeldItStandsStillAndReleasedGoesOnFromWhereItStood) {
    Scene scene;
    GameObject& board = scene.createObject("Board");
    SwayClock& clock = board.addComponent<SwayClock>();
    auto& rocket = scene.createObject("Skeleton", &scene.createObject("Rocket", &board))
                       .addComponent<SkeletonAnimation>();
    auto& loose = scene.createObject("Loose").addComponent<SkeletonAnimation>();
    for (int i = 0; i < 4; ++i) scene.step(FRAME);
    EXPECT_DOUBLE_EQ(rocket.swayTime(), 1.0);

    clock.hold(true);
    clock.hold(true);  // held twice is held once
    for (int i = 0; i < 8; ++i) scene.step(FRAME);
    EXPECT_DOUBLE_EQ(rocket.swayTime(), 1.0);
    EXPECT_DOUBLE_EQ(loose.swayTime(), 3.0) << "only what is under the clock stands still";

    clock.hold(false);
    scene.step(FRAME);
    // 1.0 plus one frame; the 2 seconds spent held are not caught up.
    EXPECT_DOUBLE_EQ(rocket.swayTime(), 1.25);
}

TEST(SwayClock, ASwayingSkeletonsLookFollowsItsClock) {
    Scene scene;
    GameObject& board = scene.createObject("Board");
    SwayClock& clock = board.addComponent<SwayClock>();
    auto& rocket = scene.createObject("Skeleton", &board).addComponent<SkeletonAnimation>();
    rocket.movesWithClock = true;
    scene.step(FRAME);
    const LookMark before = scene.lookMark();
    scene.step(FRAME);
    EXPECT_NE(scene.lookMark(), before);

    clock.hold(true);
    // Taken right after the hold with no step between, so holding must not alter the look either.
    const LookMark held = scene.lookMark();
    for (int i = 0; i < 4; ++i) scene.step(FRAME);
    EXPECT_EQ(scene.lookMark(), held);
}

}  // namespace
}  // namespace tess
