/*
 * Drives a rig whose Container child plays a keyframed arch, and checks that the curve is fitted
 * between two scene objects and carries the victim along it. The rig's position, its Z rotation
 * and a scale do the fitting, so the authored keys stay untouched. Targets are set first,
 * startMove then lets the clip run, and scene.step supplies the time.
 */
#include "anim/curved_move.h"

#include <gtest/gtest.h>

#include "anim/keyframe_motion.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace tess {
namespace {

class CurvedMoveTest : public ::testing::Test {
  protected:
    CurvedMoveTest() {
        victim.setWorldPosition({1, 1, 0});
        target.setWorldPosition({1, 5, 0});
        scene.createObject("Container", &rig);
        scene.createObject("Sample", &rig);
        // An arch authored over 2 units of x; it stays still until started.
        motion.childPath = "Container";
        motion.keys = {{0, {0, 0, 0}}, {0.5f, {1, 0.5f, 0}}, {1, {2, 0, 0}}};
        motion.setEnabled(false);
        curve.length = 2;
        curve.setTarget(&victim, &target);
    }
    void expectVictimAt(Vec3 expected) const {
        EXPECT_NEAR(victim.worldPosition().x, expected.x, 1e-4f);
        EXPECT_NEAR(victim.worldPosition().y, expected.y, 1e-4f);
    }

    // Members initialise in this order: the scene must exist before the objects it creates, and
    // the rig before its components.
    Scene scene;
    GameObject& victim = scene.createObject("victim");
    GameObject& target = scene.createObject("target");
    GameObject& rig = scene.createObject("rig");
    KeyframeMotion& motion = rig.addComponent<KeyframeMotion>();
    CurvedMove& curve = rig.addComponent<CurvedMove>();
};

TEST_F(CurvedMoveTest, CurveIsLaidAlongTheLineAndStretchedToTheTarget) {
    scene.step(0.25f);
    // Victim and target are 4 apart and the curve is 2 long, so the scale is 4 / 2.
    EXPECT_FLOAT_EQ(curve.scale(), 2);
    EXPECT_EQ(rig.worldPosition(), (Vec3{1, 1, 0}));
    EXPECT_NEAR(rig.worldRotationZ(), 90, 1e-4);
    expectVictimAt({1, 1, 0});  // the clip has not started

    curve.startMove();
    scene.step(0.5f);
    // The middle key (1, 0.5) doubles to (2, 1), turns by 90 degrees to (-1, 2) and is added to
    // the rig's (1, 1).
    expectVictimAt({0, 3, 0});  // the arch bulges to the victim-target line's left
    scene.step(0.5f);
    expectVictimAt({1, 5, 0});
}

TEST_F(CurvedMoveTest, FlipMirrorsTheCurveAndSpeedPacesTheClip) {
    curve.setFlip(true);
    curve.setSpeed(2);
    curve.startMove();
    scene.step(0.25f);
    // At speed 2 a quarter second reaches the middle key; the mirrored arch adds (1, 2) instead of
    // (-1, 2).
    expectVictimAt({2, 3, 0});
    scene.step(0.25f);
    expectVictimAt({1, 5, 0});
}

TEST_F(CurvedMoveTest, BadLengthIsReportedAndALostVictimStopsTheFollowing) {
    LogCapture log;
    curve.length = 0;
    curve.startMove();
    scene.step(0.25f);
    EXPECT_TRUE(log.contains("length must be positive"));
    // A zero length cannot be divided by, so the scale stays at 1.
    EXPECT_FLOAT_EQ(curve.scale(), 1);

    GameObject& sample = *rig.findChild("Sample");
    const Vec3 lastSample = sample.localPosition();
    victim.destroy();
    scene.step(0.25f);
    EXPECT_EQ(sample.localPosition(), lastSample);
    // Container has moved on, so the clip still plays and the check above is not passing merely
    // because everything froze.
    EXPECT_NE(rig.findChild("Container")->localPosition(), lastSample);
}

}  // namespace
}  // namespace tess
