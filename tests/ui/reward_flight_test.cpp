/*
 * Tests the flight of a reward icon to a target object, stepping a bare scene at a fixed 60 frames
 * a second. The flyer does not head for the target itself: it chases a helper object named
 * "ChaseTarget", which starts off to one side and slides onto the target, bending the path. The
 * landing callback increments a counter, so the tests can tell one landing from none or several.
 * Copying an icon to serve as the flyer is tested separately.
 */
#include "ui/reward_flight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "anim/chase_component.h"
#include "anim/move_component.h"
#include "engine/drawables.h"
#include "engine/scene.h"

namespace tess {
namespace {

constexpr float FRAME = 1.0f / 60;

class RewardFlightTest : public ::testing::Test {
  protected:
    GameObject& place(const std::string& name, Vec3 at) {
        GameObject& object = scene.createObject(name);
        object.setWorldPosition(at);
        return object;
    }
    // Rounds to whole frames, so float error in the division cannot drop one: 0.4 seconds is 24
    // steps and 0.55 is 33.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / FRAME)); ++i) scene.step(FRAME);
    }
    static void expectAt(const GameObject& object, Vec3 at) {
        const Vec3 p = object.worldPosition();
        EXPECT_NEAR(p.x, at.x, 1e-3f) << object.name();
        EXPECT_NEAR(p.y, at.y, 1e-3f) << object.name();
        EXPECT_NEAR(p.z, at.z, 1e-3f) << object.name();
    }

    Scene scene;
    int landings = 0;
};

// For an offset (x, y) from the target, the turned offset is ((x - y) * 0.7071, (x + y) * 0.7071).
// With target (1, 2, 3) and flyer (4, 2, 0) the offset (3, 0) becomes (2.1213, 2.1213), so the
// chase starts at (3.1213, 4.1213, 3).
struct Geometry {
    const char* name;
    Vec3 target;
    Vec3 flyer;
    // The flyer's offset from the target turned 45 degrees counter-clockwise,
    // at the target's z.
    Vec3 chaseStart;
};

class FlightGeometry : public RewardFlightTest, public ::testing::WithParamInterface<Geometry> {};

TEST_P(FlightGeometry, TheChaseTargetStartsOnTheCircle45DegreesOnAndSlidesOntoTheTarget) {
    const Geometry& g = GetParam();
    GameObject& target = place("Button", g.target);
    GameObject& flyer = place("Icon", g.flyer);
    flyObjectTo(flyer, target, [this] { ++landings; });

    GameObject* chaseTarget = scene.find("ChaseTarget");
    ASSERT_NE(chaseTarget, nullptr);
    expectAt(*chaseTarget, g.chaseStart);
    // The flyer was placed without this component, so flyObjectTo has to add it. The pointer is
    // read again after the helper is gone, so the component must outlive the flight.
    const ChaseComponent* chase = flyer.getComponent<ChaseComponent>();
    ASSERT_NE(chase, nullptr);
    EXPECT_EQ(chase->target(), chaseTarget);
    EXPECT_FLOAT_EQ(chase->maxVelocity(), 50);

    run(0.4f);
    expectAt(*chaseTarget, g.target);
    // Sitting on the target frame after frame still lands once.
    run(0.55f);
    EXPECT_EQ(landings, 1);
    expectAt(flyer, g.target);

    // This brings the total from 0.95 to 1.05 seconds, past the one-second end of the flight, when
    // the helper is removed and the chase loses its target.
    run(0.1f);
    EXPECT_EQ(scene.find("ChaseTarget"), nullptr);
    EXPECT_EQ(chase->target(), nullptr);
    EXPECT_EQ(landings, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, FlightGeometry,
    ::testing::Values(Geometry{"Above", {0, 0, 0}, {0, 5, 0}, {-3.5355f, 3.5355f, 0}},
                      Geometry{"RightAtAnotherDepth", {1, 2, 3}, {4, 2, 0}, {3.1213f, 4.1213f, 3}},
                      Geometry{"BelowLeft", {0, 0, 0}, {-3, -4, 0}, {0.7071f, -4.9497f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardFlightTest, AFlyerThatHasNotArrivedWithinASecondStopsAndNeverLands) {
    GameObject& target = place("Button", {0, 0, 0});
    // At the maximum velocity of 50, a flyer 60 units away cannot arrive within one second.
    GameObject& flyer = place("Icon", {0, 60, 0});
    flyObjectTo(flyer, target, [this] { ++landings; });

    run(1.0f);
    EXPECT_EQ(scene.find("ChaseTarget"), nullptr);
    const Vec3 stopped = flyer.worldPosition();
    EXPECT_GT(std::hypot(stopped.x, stopped.y), 1);
    // Two more seconds must neither move the flyer nor land it late.
    run(2.0f);
    expectAt(flyer, stopped);
    EXPECT_EQ(landings, 0);
}

TEST_F(RewardFlightTest, ACopiedIconStartsWhereTheIconIsWithItsLookAndChaseSettings) {
    GameObject& item = place("Item", {2, 3, 0});
    // The parent's scale makes local and world positions differ: the icon sits at (2 + 4 * 0.5, 3
    // - 2 * 0.5), which is (4, 2). A copy that mishandled the parent's transform would miss it.
    item.setLocalScale({0.5f, 0.5f, 1});
    GameObject& icon = scene.createObject("Icon", &item);
    icon.setLocalPosition({4, -2, 0});
    Image& image = icon.addComponent<Image>();
    image.sprite = "booster_swap";
    image.size = {130, 130};
    image.sortingLayer = 20;
    image.orderInLayer = 4;
    icon.addComponent<ChaseComponent>().increaseVelocityDuration = 0.3f;

    GameObject& flyer = copyRewardIcon(icon, item);
    EXPECT_EQ(flyer.parent(), &item);
    EXPECT_NE(&flyer, &icon);
    EXPECT_EQ(flyer.name(), "Icon");
    expectAt(flyer, icon.worldPosition());
    const Image* look = flyer.getComponent<Image>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->sprite, "booster_swap");
    EXPECT_FLOAT_EQ(look->size.x, 130);
    EXPECT_EQ(look->sortingLayer, 20);
    EXPECT_EQ(look->orderInLayer, 4);
    const ChaseComponent* chase = flyer.getComponent<ChaseComponent>();
    ASSERT_NE(chase, nullptr);
    // The copy needs a chase component of its own, so that flying it leaves the original icon's
    // chase alone.
    EXPECT_NE(chase, icon.getComponent<ChaseComponent>());
    EXPECT_FLOAT_EQ(chase->increaseVelocityDuration, 0.3f);
}

}  // namespace
}  // namespace tess
