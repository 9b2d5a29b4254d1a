// The press state a back end gives the object under the pointer: down on the
// press, up on the release or once the press turns into a drag.
#include "platform/shared/pointer_gestures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/drawables.h"
#include "engine/game_object.h"
#include "engine/press_feedback.h"

namespace tess {
namespace {

// Logs both callbacks in the order they arrive, so one comparison checks sequence and count: a
// repeated "up" would show as an extra entry.
class RecordingFeedback : public PressFeedback {
  public:
    void onPointerDown() override { calls.push_back("down"); }
    void onPointerUp() override { calls.push_back("up"); }
    std::vector<std::string> calls;
};

class PointerGesturesTest : public ::testing::Test {
  protected:
    PointerGesturesTest() {
        GameObject& button = scene.createObject("Button");
        button.addComponent<BoxCollider>().size = {2, 2};
        // Points at the component added to the button in `scene`, so it must not be used after the
        // scene is gone.
        feedback = &button.addComponent<RecordingFeedback>();
    }

    Scene scene{SceneServices{}};
    RecordingFeedback* feedback = nullptr;
    platform::PointerGestures gestures;
};

TEST_F(PointerGesturesTest, APressOnTheObjectIsHeldUntilTheRelease) {
    gestures.press(scene, {0.5f, 0.5f});
    EXPECT_EQ(feedback->calls, std::vector<std::string>{"down"});
    // Moves 0.01 from the press, against 5 in the drag test, so the drag threshold has to lie
    // between the two.
    gestures.move(scene, {0.51f, 0.5f});
    EXPECT_EQ(feedback->calls, std::vector<std::string>{"down"}) << "a jitter is no drag";
    gestures.release(scene);
    EXPECT_EQ(feedback->calls, (std::vector<std::string>{"down", "up"}));
}

TEST_F(PointerGesturesTest, ADragLetsGoAtOnceAndAPressElsewhereTouchesNothing) {
    gestures.press(scene, {0, 0});
    gestures.move(scene, {5, 0});
    EXPECT_EQ(feedback->calls, (std::vector<std::string>{"down", "up"}));
    // The drag already sent "up", so the log must stay at two entries.
    gestures.release(scene);
    EXPECT_EQ(feedback->calls.size(), 2u) << "let go once";

    // Drops the first gesture's entries, so the final check speaks only for the press at (5, 5),
    // which misses the 2 by 2 box.
    feedback->calls.clear();
    gestures.press(scene, {5, 5});
    gestures.release(scene);
    EXPECT_TRUE(feedback->calls.empty());
}

}  // namespace
}  // namespace tess
