/*
 * Checks how a scroll view turns positions, drags and wheel turns into a place for its content,
 * and which presses still reach buttons as taps. The fixture builds a scene with a view and two
 * buttons; tests queue pointer input, which takes effect when the scene steps, and read back the
 * normalised position, the content's local y and the click counters. The last tests destroy the
 * view while it holds a press.
 */
#include "engine/scroll_view.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/drawables.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace tess {
namespace {

// A viewport 10 high over a content 50 high, so the content travels 40; a
// button in the content at height 5, in view at position 0, and a button
// outside the scroll view.
class ScrollViewTest : public ::testing::Test {
  protected:
    ScrollViewTest() {
        GameObject& viewObject = scene.createObject("View");
        viewObject.addComponent<BoxCollider>().size = {10, 10};
        view = &viewObject.addComponent<ScrollView>();
        GameObject& content = scene.createObject("Content", &viewObject);
        view->viewportSize = {10, 10};
        view->contentHeight = 50;
        view->wheelStep = 4;
        view->content = &content;
        // At position 0 the content's bottom is at y -5, so a local height of 5 puts this button
        // at y 0, the middle of the viewport.
        inside = &addButton(content, {0, 5, 0}, insideClicks);
        outside = &addButton(scene.createObject("Outside"), {20, 0, 0}, outsideClicks);
        scene.step(FRAME);
    }

    // `at` is local to the parent. The tap counter keeps a reference to `clicks`, so that variable
    // must be alive whenever the button can be tapped.
    GameObject& addButton(GameObject& parent, Vec3 at, int& clicks) {
        GameObject& button = scene.createObject("Button", &parent);
        button.setLocalPosition(at);
        button.addComponent<BoxCollider>().size = {2, 2};
        button.addComponent<TapCounter>(clicks);
        return button;
    }
    float contentY() const { return view->content->localPosition().y; }
    Vec2 at(const GameObject& o) const { return {o.worldPosition().x, o.worldPosition().y}; }

    class TapCounter : public Component {
      public:
        explicit TapCounter(int& clicks) : clicks_(clicks) {}
        void onTap() override { ++clicks_; }

      private:
        int& clicks_;
    };

    static constexpr float FRAME = 1.0f / 60;
    Scene scene;
    ScrollView* view = nullptr;
    GameObject* inside = nullptr;
    GameObject* outside = nullptr;
    int insideClicks = 0;
    int outsideClicks = 0;
};

TEST_F(ScrollViewTest, ThePositionPlacesTheContentBottomToTopAndIsClamped) {
    struct Case {
        float set;
        float position;
        float contentY;  // content bottom, relative to the viewport centre
    };
    // The bottom lies at -5 - 40 * position: 0.5 gives -25 and 1 gives -45.
    for (const Case c : {Case{0, 0, -5}, Case{0.5f, 0.5f, -25}, Case{1, 1, -45}, Case{1.5f, 1, -45},
                         Case{-0.2f, 0, -5}}) {
        view->setVerticalNormalizedPosition(c.set);
        EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), c.position) << c.set;
        EXPECT_FLOAT_EQ(contentY(), c.contentY) << c.set;
    }
}

TEST_F(ScrollViewTest, ContentShorterThanTheViewportHangsFromItsTop) {
    view->contentHeight = 6;
    view->setVerticalNormalizedPosition(0.7f);
    // With the tops aligned at y 5, a content 6 high has its bottom at 5 - 6 = -1. It has no
    // travel, so the drag below moves nothing either.
    EXPECT_FLOAT_EQ(contentY(), -1);
    view->dragBy(3);
    EXPECT_FLOAT_EQ(contentY(), -1);
}

TEST_F(ScrollViewTest, ADragCarriesTheContentWithTheFingerAndClicksNothing) {
    const Vec2 start = at(*inside);
    scene.queuePointerDown(start);
    // Both moves fall in one frame, and the result counts the whole 4 units from the press point.
    scene.queuePointerMove({start.x, start.y - 1});
    scene.queuePointerMove({start.x, start.y - 4});
    scene.step(FRAME);
    // Down by 4 of a travel of 40 shows more of the content above.
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0.1f);
    EXPECT_FLOAT_EQ(contentY(), -9);
    // Back to the press point, which puts the button under the finger again.
    scene.queuePointerMove(start);
    scene.step(FRAME);
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0);
    EXPECT_FLOAT_EQ(at(*inside).y, start.y);
    // The finger lifts over the button it pressed, yet no tap comes: a press that became a drag
    // stays one.
    scene.queuePointerUp();
    scene.step(FRAME);
    EXPECT_EQ(insideClicks, 0);
}

TEST_F(ScrollViewTest, APressThatStaysPutClicksOnRelease) {
    const Vec2 start = at(*inside);
    scene.queuePointerDown(start);
    // Within the threshold: still a press.
    scene.queuePointerMove({start.x, start.y + Scene::DRAG_THRESHOLD * 0.5f});
    scene.step(FRAME);
    // Inside a scroll view the tap waits for the release, since the press could still become a
    // drag.
    EXPECT_EQ(insideClicks, 0);
    scene.queuePointerUp();
    scene.step(FRAME);
    EXPECT_EQ(insideClicks, 1);
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0);
}

TEST_F(ScrollViewTest, APressOutsideAScrollViewTapsAtOnceAndDragsNothing) {
    scene.queuePointerDown(at(*outside));
    scene.step(FRAME);
    // No scroll view is under this press, so the tap need not wait; the release below must not add
    // a second.
    EXPECT_EQ(outsideClicks, 1);
    scene.queuePointerMove({20, -5});
    scene.queuePointerUp();
    scene.step(FRAME);
    EXPECT_EQ(outsideClicks, 1);
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0);
}

TEST_F(ScrollViewTest, TheWheelScrollsWhatIsUnderThePointerAndStopsAtTheEnds) {
    // Two wheel units of 4 move 8 of the travel of 40, hence 0.2. The -30 below asks for 120 back
    // and stops at 0.
    scene.queueWheel({0, 0}, 2);
    scene.step(FRAME);
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0.2f);
    scene.queueWheel({0, 0}, -30);
    scene.step(FRAME);
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0);
    scene.queueWheel(at(*outside), 2);
    scene.step(FRAME);
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0);
}

TEST_F(ScrollViewTest, ContentScrolledOutOfTheViewportTakesNoTaps) {
    // The button now lies at y -45 + 5 = -40, below the viewport's edge at -5. The tap is aimed
    // right at it, so the miss comes from the clipping.
    view->setVerticalNormalizedPosition(1);
    scene.queueTap(at(*inside));
    scene.step(FRAME);
    EXPECT_EQ(insideClicks, 0);
    view->setVerticalNormalizedPosition(0);
    scene.queueTap(at(*inside));
    scene.step(FRAME);
    EXPECT_EQ(insideClicks, 1);
}

// The scroll view goes while pressed and another button comes where the press
// began; the pointer then stays put, or drags away and back.
class ScrollViewGoneTest : public ScrollViewTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ScrollViewGoneTest, AReleaseAfterTheScrollViewWentTapsNothing) {
    // Copied first, because nothing below may use `view` or `inside` once the view is destroyed.
    const Vec2 start = at(*inside);
    scene.queuePointerDown(start);
    scene.step(FRAME);
    view->gameObject().destroy();
    scene.step(FRAME);
    int belowClicks = 0;
    addButton(scene.createObject("Below"), {start.x, start.y, 0}, belowClicks);
    if (GetParam()) {
        scene.queuePointerMove({start.x, start.y + 3});
        scene.queuePointerMove(start);
    }
    scene.queuePointerUp();
    scene.step(FRAME);
    // The press began before this button existed, so its release is no tap on it.
    EXPECT_EQ(belowClicks, 0);
    EXPECT_EQ(insideClicks, 0);
    // The new button does take a tap there.
    scene.queueTap(start);
    scene.step(FRAME);
    EXPECT_EQ(belowClicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Pointer, ScrollViewGoneTest, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "DraggedAwayAndBack" : "StayingPut");
});

}  // namespace
}  // namespace tess
