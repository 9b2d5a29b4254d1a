// A rocket's flight: take-off half a second after it is sent, a chase of a
// point placed beside the target that glides onto it, and the landing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "anim/move_component.h"
#include "game/view/rocket.h"
#include "scenes/tile_template.h"
#include "support/headless_fixture.h"

namespace tess {
namespace {

using test::HeadlessFixture;

// A seed whose first draws give fly type 3 (side factor 1.5) and then side
// sign s, the two draws a flight makes.
uint64_t seedForTypeThreeAndSign(int sign) {
    for (uint64_t seed = 1;; ++seed) {
        Random probe(seed);
        if (probe.randInt(1, 5) != 3) continue;
        if ((probe.randInt(0, 2) == 0 ? 1 : -1) == sign) return seed;
    }
}

class PuzzleRocketFlight : public HeadlessFixture {
  protected:
    // A rocket tile of the real template at `from`, and a target object at `to`.
    void placeRocket(Vec3 from, Vec3 to) {
        GameObject& probe = scene().instantiate(makeTileTemplate(), "RocketTile");
        probe.getComponent<Piece>()->setNumber(NUMBER_ROCKET);
        probe.setWorldPosition(from);
        rocketObject_ = probe.getComponent<Piece>()->getRocketObject();
        target_ = &scene().createObject("Target");
        target_->setWorldPosition(to);
        stepFrames(1);  // the rocket starts idle
    }
    Rocket& rocket() { return *rocketObject_->getComponent<Rocket>(); }
    void fly(int sign) {
        scene().random().setSeed(seedForTypeThreeAndSign(sign));
        rocket().startFly(target_, [this] { ++landings_; });
    }
    GameObject* chasePoint() { return scene().find("ChaseTarget"); }

    ObjectRef rocketObject_;
    GameObject* target_ = nullptr;
    int landings_ = 0;
};

TEST_F(PuzzleRocketFlight, TakeOffComesHalfASecondLaterAndTheTrailReplacesTheFlame) {
    placeRocket({4, 0, 0}, {0, 0, 0});
    EXPECT_TRUE(rocket().fire->activeSelf());
    EXPECT_FALSE(rocket().tail->activeSelf());
    fly(1);
    stepFrames(29);
    EXPECT_EQ(chasePoint(), nullptr);
    EXPECT_TRUE(rocket().fire->activeSelf());
    EXPECT_EQ(countSound("rocket_flying"), 0);
    stepFrames(1);
    ASSERT_NE(chasePoint(), nullptr);
    EXPECT_FALSE(rocket().fire->activeSelf());
    EXPECT_TRUE(rocket().tail->activeSelf());
    EXPECT_EQ(countSound("rocket_flying"), 1);
    const auto& skeleton = *rocketObject_->findChild("Skeleton")->getComponent<SkeletonAnimation>();
    EXPECT_EQ(skeleton.orderInLayer, 151);
    EXPECT_EQ(skeleton.currentAnimation(0), "special1");
    EXPECT_TRUE(skeleton.current(0)->loop);
}

TEST_F(PuzzleRocketFlight, TheChasedPointStartsBesideTheTargetWithinTheScreen) {
    struct Case {
        const char* name;
        Vec3 target;
        Vec3 fromTarget;  // where the rocket sits, relative to the target
        int sign;
        Vec3 point;
    };
    // 4 units away with type 3: the point is 1.5 x 4 = 6 units beside the target.
    for (const Case k : {
             Case{"inside the screen", {0, 0, 0}, {4, 0, 0}, 1, {0, 6, 0}},
             Case{"mirrored from x = 7.5", {1.5f, 0, 0}, {0, -4, 0}, 1, {-4.5f, 0, 0}},
             Case{"both sides out: factor 1", {0, 0, 0}, {0, -4, 0}, 1, {-4, 0, 0}},
             Case{"both sides out, other sign", {0, 0, 0}, {0, -4, 0}, -1, {4, 0, 0}},
         }) {
        placeRocket(k.target + k.fromTarget, k.target);
        fly(k.sign);
        stepSeconds(0.5f);
        GameObject* point = chasePoint();
        ASSERT_NE(point, nullptr) << k.name;
        EXPECT_NEAR(point->worldPosition().x, k.point.x, 1e-3) << k.name;
        EXPECT_NEAR(point->worldPosition().y, k.point.y, 1e-3) << k.name;
        const AnimInfo& glide = point->getComponent<MoveComponent>()->listMoveInfo().front();
        EXPECT_NEAR(glide.totalTime, 0.45f, 1e-5) << k.name << ": 4 x 0.125 x 0.9 s";
        EXPECT_EQ(glide.easeType, OwnAnimationFormular::EASE_INCUBIC) << k.name;
        point->destroy();
        rocketObject_->parent()->destroy();
        stepFrames(1);
    }
}

TEST_F(PuzzleRocketFlight, ThePointReachesTheTargetAndTheRocketLandsOnceAndBlowsUp) {
    placeRocket({4, 0, 0}, {0, 0, 0});
    fly(1);
    stepSeconds(0.5f);
    const ObjectRef point(chasePoint());
    stepFrames(26);
    EXPECT_GT(std::abs(point->worldPosition().y), 1e-3) << "still gliding";
    stepFrames(2);  // 0.45 s of glide
    EXPECT_NEAR(point->worldPosition().y, 0, 1e-4);
    EXPECT_EQ(landings_, 0);

    for (int frame = 0; frame < 300 && landings_ == 0; ++frame) stepFrames(1);
    ASSERT_EQ(landings_, 1);
    EXPECT_NEAR(rocketObject_->worldPosition().x, 0, 1e-3);
    EXPECT_FALSE(point) << "the chased point goes with the landing";
    EXPECT_TRUE(childActive(*rocketObject_.get(), "Boom"));
    EXPECT_FALSE(childActive(*rocketObject_.get(), "Skeleton"));
    EXPECT_FALSE(rocket().tail->activeSelf());
    EXPECT_EQ(countSound("rocket_explosion"), 1);
    stepSeconds(1);
    EXPECT_EQ(landings_, 1);
    EXPECT_EQ(countSound("rocket_explosion"), 1);
}

}  // namespace
}  // namespace tess
