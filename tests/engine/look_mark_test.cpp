/*
 * Checks the scene's look mark, a value compared before and after a step to tell whether the
 * picture may have changed, and the gate that uses it to skip drawing. A table of single changes
 * on a small screen says which ones must alter the mark. Further tests follow it over many frames,
 * through a delayed action, an animation that ends and a skeleton moved by the clock. The last one
 * records the gate's answers frame by frame. Marks are compared across steps, so a scene that has
 * not settled would blur the result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "anim/move_component.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/drawables.h"
#include "engine/redraw_gate.h"
#include "engine/scene.h"
#include "engine/scroll_view.h"
#include "engine/skeleton_animation.h"

namespace tess {
namespace {

// 120 steps make one second, so the half-second delay below falls around frame 60.
constexpr float FRAME = 1.0f / 120.0f;

// A small screen: a picture, a bar, a label, a button, a mascot, a scroll
// view, a camera, and a panel hidden under an inactive parent.
struct Screen {
    // The scene comes first because the members after it are initialized from it in the order of
    // declaration. The same holds for root before its children and for bar before button, which
    // sits on the bar's own object.
    Scene scene;
    GameObject& root = scene.createObject("Screen");
    GameObject& picture = scene.createObject("Picture", &root);
    Sprite& sprite = picture.addComponent<Sprite>();
    Image& bar = scene.createObject("Bar", &root).addComponent<Image>();
    TextLabel& label = scene.createObject("Label", &root).addComponent<TextLabel>();
    Button& button = bar.gameObject().addComponent<Button>();
    SkeletonAnimation& mascot =
        scene.createObject("Mascot", &root).addComponent<SkeletonAnimation>();
    ScrollView& list = scene.createObject("List", &root).addComponent<ScrollView>();
    Camera& camera = scene.createObject("Camera").addComponent<Camera>();
    GameObject& hidden = scene.createObject("Hidden", &root);
    Sprite& hiddenSprite = scene.createObject("Inside", &hidden).addComponent<Sprite>();

    Screen() {
        sprite.sprite = "tile_square";
        bar.sprite = "bar";
        label.text = "Level 1";
        hidden.setActive(false);
    }
};

struct Case {
    std::string name;
    std::function<void(Screen&)> change;  // runs between the mark taken and the next step
    bool seen;
};

// Each row is one change and whether it must be seen. Rows marked false matter as much as the
// others: a mark that moved for them would cause needless drawing.
TEST(LookMark, ChangesWhateverABackEndDrawsAndNothingElse) {
    const std::vector<Case> cases = {
        {"nothing", [](Screen&) {}, false},
        {"a tween moves the picture",
         [](Screen& s) {
             s.picture.addComponent<MoveComponent>().moveTo({2, 0, 0}, 1.0f);
         },
         true},
        {"a looping animation plays", [](Screen& s) { s.mascot.setAnimation(0, "idle", true); },
         true},
        {"a text changes", [](Screen& s) { s.label.text = "Level 2"; }, true},
        {"a text is set to what it was", [](Screen& s) { s.label.text = "Level 1"; }, false},
        {"a bar fills", [](Screen& s) { s.bar.fillAmount = 0.5f; }, true},
        {"a sprite fades", [](Screen& s) { s.sprite.color.a = 0.5f; }, true},
        {"a sprite swaps its picture", [](Screen& s) { s.sprite.sprite = "tile_select"; }, true},
        {"a drawable is disabled", [](Screen& s) { s.sprite.setEnabled(false); }, true},
        {"a button stops taking taps", [](Screen& s) { s.button.interactable = false; }, true},
        {"the camera zooms", [](Screen& s) { s.camera.orthographicSize = 7; }, true},
        {"a scroll view's window grows",
         [](Screen& s) {
             s.list.viewportSize = {2, 3};
         },
         true},
        {"a skin changes", [](Screen& s) { s.mascot.setSkin("animal03"); }, true},
        {"an object is tilted",
         [](Screen& s) {
             s.picture.setLocalEulerAngles({0, 40, 0});
         },
         true},
        {"an object moves under another parent",
         [](Screen& s) { s.picture.setParent(&s.bar.gameObject(), false); }, true},
        {"an object is destroyed", [](Screen& s) { s.picture.destroy(); }, true},
        {"a hidden panel is shown", [](Screen& s) { s.hidden.setActive(true); }, true},
        {"a hidden panel changes inside",
         [](Screen& s) {
             // Both the picture and the position change, but under an inactive parent, so nothing
             // that is shown differs.
             s.hiddenSprite.sprite = "other";
             s.hiddenSprite.gameObject().setLocalPosition({3, 3, 0});
         },
         false},
        {"a tap lands on nothing",
         [](Screen& s) {
             // The tap hits no object and still has to count as a change.
             s.scene.queueTap({40, 40});
         },
         true},
        {"a delayed action is scheduled far off",
         [](Screen& s) { s.sprite.doSmthAfter(5, [&s] { s.label.text = "later"; }); }, false},
    };
    for (const Case& c : cases) {
        // A new screen for each row keeps changes from adding up. The step before the mark is
        // taken lets the components start, so that their start is not counted as the change; the
        // row "nothing" proves that this is enough.
        Screen screen;
        screen.scene.step(FRAME);
        const LookMark before = screen.scene.lookMark();
        c.change(screen);
        screen.scene.step(FRAME);
        EXPECT_EQ(screen.scene.lookMark() != before, c.seen) << c.name;
    }
}

TEST(LookMark, ADelayedChangeIsSeenOnTheFrameItRunsAndNotBefore) {
    Screen screen;
    screen.label.doSmthAfter(0.5f, [&screen] { screen.label.text = "Time's up"; });
    LookMark last = screen.scene.lookMark();
    int changedFrames = 0;
    double changedAt = 0;
    for (int frame = 0; frame < 120; ++frame) {
        screen.scene.step(FRAME);
        if (screen.scene.lookMark() != last) {
            ++changedFrames;
            changedAt = screen.scene.time();
        }
        last = screen.scene.lookMark();
    }
    EXPECT_EQ(changedFrames, 1);
    // One frame of tolerance, because summing float steps of 1/120 may reach 0.5 a frame early or
    // late.
    EXPECT_NEAR(changedAt, 0.5, FRAME);
}

TEST(LookMark, AnAnimationThatHasPlayedThroughHoldsStill) {
    Screen screen;
    // 0.3 seconds at 120 frames a second is about 36 frames, which the bounds of 30 and 40 below
    // enclose.
    screen.mascot.setSkeletonData({"mascot", {{"unlock", 0.3f}}, {}});
    screen.mascot.setAnimation(0, "unlock", false);
    int changedFrames = 0;
    for (int frame = 0; frame < 120; ++frame) {
        const LookMark before = screen.scene.lookMark();
        screen.scene.step(FRAME);
        // The comparison adds 1 for a frame that changed and 0 for one that did not.
        changedFrames += screen.scene.lookMark() != before;
    }
    EXPECT_GE(changedFrames, 30);  // it moved while it played
    EXPECT_LE(changedFrames, 40);
    const LookMark settled = screen.scene.lookMark();
    screen.scene.step(FRAME);
    EXPECT_EQ(screen.scene.lookMark(), settled);
}

TEST(LookMark, ASkeletonSwayedByTheClockChangesEveryFrameWhileShown) {
    Screen screen;
    // No animation is set here, so the passing of time is what has to change the mark.
    screen.mascot.movesWithClock = true;
    for (int frame = 0; frame < 3; ++frame) {
        const LookMark before = screen.scene.lookMark();
        screen.scene.step(FRAME);
        EXPECT_NE(screen.scene.lookMark(), before) << frame;
    }
    screen.mascot.gameObject().setActive(false);
    // Hiding the mascot changes the look too. That change is stepped through before the mark is
    // taken, so the next step shows whether the hidden skeleton still counts.
    screen.scene.step(FRAME);
    const LookMark hidden = screen.scene.lookMark();
    screen.scene.step(FRAME);
    EXPECT_EQ(screen.scene.lookMark(), hidden);
}

TEST(RedrawGate, DrawsTheFirstFrameThenOnlyChangesAndLostPictures) {
    Screen screen;
    RedrawGate gate;
    std::vector<bool> drawn;
    auto frame = [&] {
        screen.scene.step(FRAME);
        // The gate is asked after the step, so a change made before the step is drawn in the same
        // frame.
        drawn.push_back(gate.shouldDraw(screen.scene));
    };
    frame();
    frame();
    screen.label.text = "Level 9";
    frame();
    frame();
    // Nothing in the scene changes here, so the draw that follows comes from this call alone, and
    // it lasts for one frame.
    gate.invalidate();  // the window was exposed
    frame();
    frame();
    EXPECT_EQ(drawn, (std::vector<bool>{true, false, true, false, true, false}));
}

}  // namespace
}  // namespace tess
