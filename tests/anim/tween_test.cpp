/*
 * Steps a scene frame by frame and checks the queued tweens for position, rotation and scale. A
 * typed fixture runs the shared queue rules once per component through small traits, and later
 * tests cover what is particular to each one. A to-call replaces the queue, a then-call appends to
 * it, and each scene.step advances the running step by the frame time. The end action runs when
 * the queue runs out, and the tests record its frame number to pin the timing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "anim/move_component.h"
#include "anim/rotate_component.h"
#include "anim/scale_component.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace tess {
namespace {

using F = OwnAnimationFormular;

// Quarter-second frames keep the sums of frame times exact.
constexpr float DT = 0.25f;

// Compares per axis with a tolerance, since interpolation and the rotation round trip need not
// reproduce a float exactly.
void expectVecNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The queue rules are shared by the three tweens; each is driven by its own names.
struct MoveTraits {
    using Component = MoveComponent;
    // The three traits expose the same four functions, so a typed test can drive any of the
    // components without knowing its method names.
    static void to(MoveComponent& c, Vec3 v, float d) { c.moveTo(v, d); }
    static void then(MoveComponent& c, Vec3 v, float d) { c.thenMoveTo(v, d); }
    static Vec3 value(const GameObject& o) { return o.worldPosition(); }
    static void set(GameObject& o, Vec3 v) { o.setWorldPosition(v); }
};
struct RotateTraits {
    using Component = RotateComponent;
    static void to(RotateComponent& c, Vec3 v, float d) { c.rotateTo(v, d); }
    static void then(RotateComponent& c, Vec3 v, float d) { c.thenRotateTo(v, d); }
    // Rotation is read and written as local Euler angles, while the move traits use world
    // position; without a parent the two spaces coincide.
    static Vec3 value(const GameObject& o) { return o.localEulerAngles(); }
    static void set(GameObject& o, Vec3 v) { o.setLocalEulerAngles(v); }
};
struct ScaleTraits {
    using Component = ScaleComponent;
    static void to(ScaleComponent& c, Vec3 v, float d) { c.scaleTo(v, d); }
    static void then(ScaleComponent& c, Vec3 v, float d) { c.thenScaleTo(v, d); }
    static Vec3 value(const GameObject& o) { return o.localScale(); }
    static void set(GameObject& o, Vec3 v) { o.setLocalScale(v); }
};

// Starts the object at a value that differs on each axis, so swapped axes show up, and collects
// the frame number of each end action.
template <class Traits>
class QueuedTweenTest : public ::testing::Test {
  protected:
    QueuedTweenTest() {
        Traits::set(object, {10, 20, 30});
        // Set before any step is queued; the tests rely on it surviving the to-calls that follow.
        tween.setEndAction([this] { endFrames.push_back(scene.frameCount()); });
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) scene.step(DT);
    }
    Vec3 value() const { return Traits::value(object); }

    Scene scene;
    GameObject& object = scene.createObject("tweened");
    // Declared after the object it is added to, because members initialise in declaration order.
    typename Traits::Component& tween = object.addComponent<typename Traits::Component>();
    std::vector<uint64_t> endFrames;
};

using TweenKinds = ::testing::Types<MoveTraits, RotateTraits, ScaleTraits>;
// Instantiates each typed test below for the three traits. Inside them the fixture's members need
// this->, as the base class depends on the template parameter.
TYPED_TEST_SUITE(QueuedTweenTest, TweenKinds);

TYPED_TEST(QueuedTweenTest, ToStepRunsLinearlyAndEndsOnTime) {
    TypeParam::to(this->tween, {50, 60, 70}, 1);
    this->run(1);
    // A quarter of the way from 10 to 50 is 20, and likewise on the other axes.
    expectVecNear(this->value(), {20, 30, 40});
    this->run(3);
    expectVecNear(this->value(), {50, 60, 70});
    // Four frames of 0.25 make the full second, and the count already includes the frame being run
    // when the action fires.
    EXPECT_EQ(this->endFrames, (std::vector<uint64_t>{4}));
    EXPECT_TRUE(this->tween.isIdle());
}

TYPED_TEST(QueuedTweenTest, ToCallReplacesTheQueueAndStartsFromWhereTheObjectIs) {
    TypeParam::to(this->tween, {50, 60, 70}, 1);
    TypeParam::then(this->tween, {90, 90, 90}, 1);
    this->run(2);
    expectVecNear(this->value(), {30, 40, 50});
    TypeParam::to(this->tween, {40, 40, 40}, 1);  // the running step and its follower are dropped
    this->run(2);
    // The new step starts from (30, 40, 50), not from the old start, so half way to 40 is (35, 40,
    // 45).
    expectVecNear(this->value(), {35, 40, 45});
    this->run(10);
    expectVecNear(this->value(), {40, 40, 40});
    // The replaced steps report no end: the one entry is 2 frames before the new call plus 4
    // frames for its second.
    EXPECT_EQ(this->endFrames, (std::vector<uint64_t>{6}));
}

TYPED_TEST(QueuedTweenTest, ThenStepStartsNextFrameFromTheActualValue) {
    TypeParam::to(this->tween, {50, 60, 70}, 0.5f);
    TypeParam::then(this->tween, {90, 90, 90}, 0.5f);
    this->run(2);
    expectVecNear(this->value(), {50, 60, 70});
    // Finishing a step does not run the end action while another step is still queued.
    EXPECT_TRUE(this->endFrames.empty());
    this->run(1);  // from where the first step ended, not from where it was queued
    // Half way from 50 to 90 is 70; a start remembered from queueing time would give half way from
    // 10 to 90, which is 50.
    expectVecNear(this->value(), {70, 75, 80});
    this->run(1);
    expectVecNear(this->value(), {90, 90, 90});
    EXPECT_EQ(this->endFrames, (std::vector<uint64_t>{4}));
}

TYPED_TEST(QueuedTweenTest, StepWithoutDurationLeavesTheValueAndEndsNextFrame) {
    TypeParam::to(this->tween, {50, 60, 70}, 0);
    // Zero and negative durations behave alike: each step uses up one frame and neither jumps to
    // its target.
    TypeParam::then(this->tween, {80, 80, 80}, -1);
    this->run(1);
    expectVecNear(this->value(), {10, 20, 30});
    EXPECT_TRUE(this->endFrames.empty());
    this->run(3);
    expectVecNear(this->value(), {10, 20, 30});
    // Frame 1 ends the first step and frame 2 the second; the two further frames add no second
    // call.
    EXPECT_EQ(this->endFrames, (std::vector<uint64_t>{2}));
}

TYPED_TEST(QueuedTweenTest, StopAllDropsTheQueueAndTheEndAction) {
    TypeParam::to(this->tween, {50, 60, 70}, 1);
    this->run(1);
    this->tween.stopAll();
    this->run(1);
    // The value stays where the stop left it, neither returning to the start nor jumping to the
    // end.
    expectVecNear(this->value(), {20, 30, 40});
    TypeParam::to(this->tween, {30, 30, 30}, 0.25f);
    this->run(2);
    expectVecNear(this->value(), {30, 30, 30});
    // The later step did arrive, so the empty list shows that stopAll removed the action itself
    // and not just that one call.
    EXPECT_TRUE(this->endFrames.empty());
}

// Plain fixture for rules that only the move component is tested for; the callbacks write to the
// journal so that their order can be compared.
class MoveComponentTest : public ::testing::Test {
  protected:
    void run(int frames, float dt = DT) {
        for (int i = 0; i < frames; ++i) scene.step(dt);
    }

    Scene scene;
    GameObject& object = scene.createObject("mover");
    MoveComponent& move = object.addComponent<MoveComponent>();
    std::vector<std::string> journal;
};

TEST_F(MoveComponentTest, EasingShapesTheStepAndOvershootIsApplied) {
    move.moveTo({8, 0, 0}, 1, F::EASE_INOUTQUAD);
    run(1);
    EXPECT_FLOAT_EQ(object.worldPosition().x, 1);  // 0.125 of the way
    // Runs from x = 1 to 2, so the easing value 1.064 at 0.75 puts x near 2.064.
    move.moveTo({2, 0, 0}, 1, F::EASE_OUTBACK);
    run(3);
    EXPECT_GT(object.worldPosition().x, 2);  // past the end at t = 0.75
    run(1);
    EXPECT_FLOAT_EQ(object.worldPosition().x, 2);
}

TEST_F(MoveComponentTest, ChainedCallsRunTheEndActionOnceWhenTheLastStepArrives) {
    move.moveTo({1, 0, 0}, 0.5f).thenMoveTo({1, 2, 0}, 0.5f).setEndAction([&] {
        journal.push_back("end at frame " + std::to_string(scene.frameCount()));
        // Checked inside the action, which proves that the final position is applied before the
        // action is called.
        EXPECT_EQ(object.worldPosition(), (Vec3{1, 2, 0}));
    });
    run(10);
    EXPECT_EQ(journal, (std::vector<std::string>{"end at frame 4"}));
}

TEST_F(MoveComponentTest, LocalModeWorksInTheParentsSpace) {
    GameObject& parent = scene.createObject("parent");
    parent.setLocalPosition({10, 0, 0});
    parent.setLocalScale({2, 2, 1});
    // The parent shifts by 10 and doubles x and y, so local and world targets give clearly
    // different results.
    object.setParent(&parent, false);
    move.setLocalPosition(true);
    move.moveTo({1, 1, 0}, 0.5f);
    run(2);
    EXPECT_EQ(object.localPosition(), (Vec3{1, 1, 0}));
    move.setLocalPosition(false);
    move.moveTo({0, 0, 0}, 0.5f);
    run(2);
    EXPECT_EQ(object.worldPosition(), (Vec3{0, 0, 0}));
    // World 0 under this parent is (0 - 10) / 2 = -5 in local x.
    EXPECT_EQ(object.localPosition(), (Vec3{-5, 0, 0}));
}

TEST_F(MoveComponentTest, ChangeActionRunsEveryMovingFrameAndLastAfterTheEndAction) {
    move.setChangeAction([&] { journal.push_back("change"); });
    move.moveTo({1, 0, 0}, 0.65f).setEndAction([&] { journal.push_back("end"); });
    run(60, 1.0f / 60);
    ASSERT_GE(journal.size(), 3u);
    // 0.65 seconds at 60 frames a second is 39 frames. One entry is the end action, and summing
    // 1/60 in floats may shift the arrival by a frame.
    EXPECT_NEAR(static_cast<double>(journal.size() - 1), 39, 1);
    EXPECT_EQ(journal[journal.size() - 2], "end");
    EXPECT_EQ(journal.back(), "change");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "end"), 1);
}

TEST_F(MoveComponentTest, StopAllKeepsTheChangeActionButNotTheEndAction) {
    move.setChangeAction([&] { journal.push_back("change"); });
    move.moveTo({1, 0, 0}, 0.25f).setEndAction([&] { journal.push_back("end"); });
    move.stopAll();
    move.moveTo({1, 0, 0}, 0.25f);
    run(3);
    // One change and no more: the stopped step never moved, the new one lasts a single frame, and
    // idle frames do not report a change.
    EXPECT_EQ(journal, (std::vector<std::string>{"change"}));
}

TEST_F(MoveComponentTest, EndActionStaysSetAndMayStartTheNextSequence) {
    int ends = 0;
    move.moveTo({1, 0, 0}, 0.25f).setEndAction([&] {
        ++ends;
        // The guard ends the chain after the second step; without it each arrival would queue
        // another one.
        if (ends == 1) move.moveTo({2, 0, 0}, 0.25f);
    });
    run(1);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(object.worldPosition().x, 1);  // the new step waits for the next frame
    run(3);
    EXPECT_EQ(ends, 2);
    EXPECT_FLOAT_EQ(object.worldPosition().x, 2);
}

TEST_F(MoveComponentTest, EndActionMayReplaceItself) {
    move.moveTo({1, 0, 0}, 0.25f).setEndAction([&] {
        journal.push_back("first");
        move.setEndAction([&] { journal.push_back("second"); });
        // This line still reads the closure's capture after the action has been replaced, so the
        // component must keep the running closure alive until it returns.
        move.moveTo({2, 0, 0}, 0.25f);
    });
    run(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MoveComponentTest, DestroyedObjectRunsNothingFurther) {
    move.setChangeAction([&] { journal.push_back("change"); });
    move.moveTo({1, 0, 0}, 0.25f).setEndAction([&] {
        journal.push_back("end");
        object.destroy();
    });
    run(3);
    // The change action normally follows the end action on the arriving frame; destroying the
    // object in between suppresses it. The object and move references must not be used after this.
    EXPECT_EQ(journal, (std::vector<std::string>{"end"}));

    GameObject& other = scene.createObject("other");
    other.addComponent<MoveComponent>().moveTo({1, 0, 0}, 1).setEndAction([&] {
        journal.push_back("other end");
    });
    run(1);
    // Destroyed a quarter of the way through its step, so the arrival that would run its end
    // action never comes.
    other.destroy();
    run(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"end"}));
}

TEST_F(MoveComponentTest, InactiveObjectHoldsItsStep) {
    move.moveTo({4, 0, 0}, 1);
    run(1);
    object.setActive(false);
    run(4);
    EXPECT_FLOAT_EQ(object.worldPosition().x, 1);
    object.setActive(true);
    run(1);
    // The four inactive frames do not count as elapsed time: the second active frame gives 2 / 4
    // of the way, with no jump to catch up.
    EXPECT_FLOAT_EQ(object.worldPosition().x, 2);
}

TEST_F(MoveComponentTest, CurveScalesTheWorldHeightEachFrameAndIsLogged) {
    LogCapture log;
    object.setWorldPosition({0, 4, 0});
    move.moveTo({4, 4, 0}, 1, [](float p) { return 1 + p; });
    run(2);
    EXPECT_EQ(object.worldPosition(), (Vec3{2, 6, 0}));  // y = 4 * (1 + 0.5)
    EXPECT_TRUE(log.contains("curve 0.5 1.5"));
    run(2);
    // At the end y is 4 * (1 + 1) = 8. The factor applies to the interpolated height, not to last
    // frame's 6, and the curve outranks the target's y of 4.
    EXPECT_EQ(object.worldPosition(), (Vec3{4, 8, 0}));
}

TEST(RotateComponentTest, AnglesRunPerAxisTheLongWayAndReadInFullTurns) {
    Scene scene;
    GameObject& object = scene.createObject("spinner");
    auto& rotate = object.addComponent<RotateComponent>();
    object.setLocalRotationZ(350);
    // Angles are interpolated as plain numbers: half way between 350 and 10 is 180.
    rotate.rotateTo({0, 0, 10}, 1);
    scene.step(0.5f);
    EXPECT_NEAR(object.localRotationZ(), 180, 1e-4);  // down through 180, not across 0

    object.setLocalRotationZ(-90);  // read as 270
    rotate.rotateTo({0, 0, 300}, 1);
    scene.step(0.5f);
    // Half way from 270 to 300; starting from -90 would have given 105.
    EXPECT_NEAR(object.localRotationZ(), 285, 1e-4);
}

TEST(RotateComponentTest, RelativeStepsAccumulateInWorldRotation) {
    Scene scene;
    GameObject& parent = scene.createObject("parent");
    parent.setLocalRotationZ(30);
    GameObject& object = scene.createObject("child", &parent);
    auto& rotate = object.addComponent<RotateComponent>();
    rotate.rotateBy({0, 0, 45}, 0.5f).thenRotateBy({0, 0, 45}, 0.5f);
    for (int i = 0; i < 4; ++i) scene.step(DT);
    // The parent's 30 plus two turns of 45 give 120 in world terms, while the child's own rotation
    // holds just the 90.
    EXPECT_NEAR(object.worldRotationZ(), 120, 1e-4);
    EXPECT_NEAR(object.localRotationZ(), 90, 1e-4);
}

TEST(ScaleComponentTest, RelativeStepsStackFromWhereTheLastEnded) {
    Scene scene;
    GameObject& object = scene.createObject("grower");
    auto& scale = object.addComponent<ScaleComponent>();
    // A then-call on an empty queue starts it. The second step adds to the first one's end, so x
    // goes 1 to 1.5 to 2.
    scale.thenScaleBy({0.5f, 0.5f, 0}, 0.2f).thenScaleBy({0.5f, 0.5f, 0}, 0.2f);
    for (int i = 0; i < 30; ++i) scene.step(1.0f / 60);
    EXPECT_EQ(object.localScale(), (Vec3{2, 2, 1}));

    scale.scaleBy({-1, 0, 0}, 0.5f);
    object.setLocalScale({4, 4, 4});  // a by-step keeps the end it was given when made
    for (int i = 0; i < 2; ++i) scene.step(DT);
    // The end was fixed at the call as (2, 2, 1) + (-1, 0, 0), so the later scale of 4 changes the
    // start and not the result.
    EXPECT_EQ(object.localScale(), (Vec3{1, 2, 1}));
}

}  // namespace
}  // namespace tess
