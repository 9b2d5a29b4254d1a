/*
 * Steps a scene by hand to check how a chaser turns, speeds up and arrives. The angle function is
 * tested on its own; the other tests share a fixture, start a chase, step frames and read back
 * position, heading and velocity. Where arrival matters, the end callback adds to a shared
 * counter, which tells no arrival from one and from repeated ones.
 */
#include "anim/chase_component.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene.h"

namespace tess {
namespace {

TEST(ChaseAngleTest, DirectionCountsCounterClockwiseFromPlusX) {
    // Both bounds are exclusive. The angle runs on past 180 instead of turning negative on the
    // left side, so (-1, -1) gives 225 and not -135. For (0, 0) both differences become 0.00001,
    // which gives 45; for (3, 4, 9) the z is ignored.
    struct Case {
        Vec3 to;
        float low;
        float high;
    };
    // From the origin; a zero difference counts as 0.00001, so axes come out just off.
    const Case cases[] = {
        {{1, 0, 0}, 0.0f, 0.001f},         {{-1, 0, 0}, 179.999f, 180.0f},
        {{0, -1, 0}, -90.0f, -89.999f},    {{0, 1, 0}, 89.999f, 90.0f},
        {{-1, -1, 0}, 224.999f, 225.001f}, {{-1, 1, 0}, 134.999f, 135.001f},
        {{0, 0, 0}, 44.999f, 45.001f},     {{3, 4, 9}, 53.129f, 53.131f},
    };
    for (const Case& c : cases) {
        const float angle = ChaseComponent::getAngle({0, 0, 0}, c.to);
        EXPECT_GT(angle, c.low) << c.to.x << ", " << c.to.y;
        EXPECT_LT(angle, c.high) << c.to.x << ", " << c.to.y;
    }
    EXPECT_FLOAT_EQ(ChaseComponent::getAngle({0, 0, 0}, {1, -1, 0}), -45);
    EXPECT_FLOAT_EQ(ChaseComponent::getAngle({5, 5, 0}, {6, 4, 0}), -45);
}

class ChaseComponentTest : public ::testing::Test {
  protected:
    // Far enough that two seconds at a speed of 50 cover at most 100 units, so the speed tests
    // never arrive.
    ChaseComponentTest() { target.setWorldPosition({1000, 0, 0}); }
    // Each profile entry closes 2 % of the gap left to full speed. Entry 83 is the 84th, so 50 *
    // (1 - 0.98^84) is about 40.84: the speed levels off below the one asked for.
    float maxProfileSpeed(float velocity) const {
        return velocity * (1 - std::pow(0.98f, 84.0f));  // profile entry 83
    }

    // Declared first, because the members below are created from it in order.
    Scene scene;
    GameObject& chaser = scene.createObject("chaser");
    GameObject& target = scene.createObject("target");
    ChaseComponent& chase = chaser.addComponent<ChaseComponent>();
    int ends = 0;
};

TEST_F(ChaseComponentTest, SpeedRampsAlongTheProfileThenHolds) {
    chase.startChase(&target, 50, 1, [&] { ++ends; });
    scene.step(0.004f);  // inside the first profile step: 2 % of 50
    EXPECT_FLOAT_EQ(chase.velocity(), 1);
    EXPECT_NEAR(chaser.worldPosition().x, 0.004f, 1e-6f);

    float previous = chase.velocity();
    for (int frame = 0; frame < 120; ++frame) {
        scene.step(1.0f / 60);
        EXPECT_GE(chase.velocity(), previous);
        EXPECT_LE(chase.velocity(), maxProfileSpeed(50) + 1e-3f);
        previous = chase.velocity();
    }
    EXPECT_NEAR(chase.velocity(), 40.84f, 0.01f);
    EXPECT_EQ(ends, 0);
}

TEST_F(ChaseComponentTest, FacesAndHeadsForTheTarget) {
    target.setWorldPosition({0, 10, 0});
    chase.startChase(&target, 50, 1, nullptr);
    for (int frame = 0; frame < 10; ++frame) scene.step(1.0f / 60);
    EXPECT_NEAR(chaser.worldRotationZ(), 90, 1e-3);
    EXPECT_NEAR(chaser.worldPosition().x, 0, 1e-3);
    EXPECT_GT(chaser.worldPosition().y, 0);

    // Keeping the chaser's own height makes the new direction exactly -x, hence 180 degrees.
    target.setWorldPosition({-10, chaser.worldPosition().y, 0});  // the target slides away
    scene.step(1.0f / 60);
    EXPECT_NEAR(chaser.worldRotationZ(), 180, 1e-3);
}

TEST_F(ChaseComponentTest, ArrivalSnapsOntoTheTargetAndRepeatsEveryFrame) {
    target.setWorldPosition({0.5f, 0, 3});
    chase.startChase(&target, 50, 1, [&] { ++ends; });
    int framesToArrive = 0;
    // The limit ends the loop if the chase never arrives; the check on the counter then fails.
    while (ends == 0 && framesToArrive < 600) {
        scene.step(1.0f / 60);
        ++framesToArrive;
    }
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(chaser.worldPosition(), (Vec3{0.5f, 0, 3}));
    scene.step(1.0f / 60);
    scene.step(1.0f / 60);
    EXPECT_EQ(ends, 3);  // the chase never ends by itself
}

TEST_F(ChaseComponentTest, DestroyedTargetStopsTheChaseWhereItIs) {
    chase.startChase(&target, 50, 1, [&] { ++ends; });
    for (int frame = 0; frame < 10; ++frame) scene.step(1.0f / 60);
    const Vec3 stoppedAt = chaser.worldPosition();
    target.destroy();
    for (int frame = 0; frame < 10; ++frame) scene.step(1.0f / 60);
    EXPECT_EQ(chaser.worldPosition(), stoppedAt);
    EXPECT_EQ(chase.target(), nullptr);
    EXPECT_EQ(ends, 0);
}

// After the restart maxVelocity reports 10, yet the speed still climbs to about 40.84, the top of
// the first chase's profile, and not to the 8.17 that 10 would give.
TEST_F(ChaseComponentTest, SecondChaseKeepsTheFirstChasesSpeeds) {
    chase.startChase(&target, 50, 1, nullptr);
    scene.step(0.1f);
    chase.startChase(&target, 10, 1, nullptr);
    for (int frame = 0; frame < 60; ++frame) scene.step(1.0f / 60);
    EXPECT_NEAR(chase.velocity(), maxProfileSpeed(50), 1e-3f);
    EXPECT_EQ(chase.maxVelocity(), 10);
}

}  // namespace
}  // namespace tess
