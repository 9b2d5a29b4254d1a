/*
 * Steps a scene in fixed frames and records, with frame numbers, when the skeleton and the
 * animator start animations and raise events. A skeleton plays a queue of entries on each of
 * several independent tracks, while an animator plays one named state and sends its events to the
 * components on its object. Events are raised during a step, so the handlers here also replace
 * animations or data in the middle of one, to show that the update survives it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/animator.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/skeleton_animation.h"

namespace tess {
namespace {

// Eighth-second frames keep the sums of frame times exact.
constexpr float DT = 0.125f;

using Heard = std::vector<std::pair<uint64_t, std::string>>;  // (frame, event)

class SkeletonAnimationTest : public ::testing::Test {
  protected:
    SkeletonAnimationTest() {
        SkeletonData data;
        data.name = "mascot";
        // In frames of an eighth of a second, intro lasts 4, idle 8 and special 2. The expected
        // frame numbers below follow from these.
        data.durations = {{"intro", 0.5f}, {"idle", 1.0f}, {"special", 0.25f}};
        data.events["intro"] = {{0.0f, "begin"}, {0.25f, "mid"}, {0.5f, "end"}};
        data.events["idle"] = {{0.5f, "tick"}};
        skeleton.setSkeletonData(std::move(data));
        skeleton.onEvent = [this](const std::string& e) {
            heard.emplace_back(scene.frameCount(), e);
        };
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) scene.step(DT);
    }
    // The frame in which each animation started on a track, in order.
    std::vector<std::pair<uint64_t, std::string>> starts(int track) const {
        // The history mixes all tracks in order of start, so it is filtered down to one.
        std::vector<std::pair<uint64_t, std::string>> result;
        for (const auto& played : skeleton.history()) {
            if (played.track == track) result.emplace_back(played.frame, played.animation);
        }
        return result;
    }

    // Members are built in this order: the skeleton needs the scene, and the constructor body that
    // sets the handler needs them both.
    Scene scene;
    SkeletonAnimation& skeleton = scene.createObject("mascot").addComponent<SkeletonAnimation>();
    Heard heard;
};

TEST_F(SkeletonAnimationTest, QueuedEntryStartsWhenTheOneBeforeCompletes) {
    skeleton.setAnimation(1, "intro", false);
    skeleton.addAnimation(1, "idle", true, 0);
    skeleton.addAnimation(1, "special", false, 0);  // behind a looping entry: never reached
    run(3);
    EXPECT_EQ(skeleton.currentAnimation(1), "intro");
    run(1);
    EXPECT_EQ(skeleton.currentAnimation(1), "idle");
    // Though idle loops, it has an entry waiting behind it, so it gives way at the end of one
    // pass: it starts in frame 4 and special follows 8 frames later, in frame 12.
    run(8);
    EXPECT_EQ(skeleton.currentAnimation(1), "special");
    EXPECT_EQ(starts(1), (std::vector<std::pair<uint64_t, std::string>>{
                             {0, "intro"}, {4, "idle"}, {12, "special"}}));
    ASSERT_EQ(skeleton.history().size(), 3u);
    EXPECT_TRUE(skeleton.history()[1].loop);
    EXPECT_FALSE(skeleton.history()[2].loop);
}

TEST_F(SkeletonAnimationTest, EntryQueuedOnALoopWaitsForTheEndOfTheCurrentPass) {
    skeleton.setAnimation(0, "idle", true);
    run(10);  // 1.25 s: inside the second pass
    skeleton.addAnimation(0, "special", false, 0.25f);
    // The second pass of idle ends at 2 s and the delay adds 0.25 s, so special is due at 2.25 s,
    // which is frame 18. After 10 + 7 frames it is still one frame away.
    run(7);
    EXPECT_EQ(skeleton.currentAnimation(0), "idle");
    run(1);
    EXPECT_EQ(skeleton.currentAnimation(0), "special");  // pass ends at 2 s, plus the delay
    EXPECT_EQ(starts(0).back(), (std::pair<uint64_t, std::string>{18, "special"}));
}

TEST_F(SkeletonAnimationTest, SetAnimationReplacesTheTrackOthersRunOn) {
    skeleton.setAnimation(0, "idle", true);
    skeleton.setAnimation(1, "intro", false);
    skeleton.addAnimation(1, "idle", true, 0);
    run(1);
    // Setting an animation drops the track's current entry and everything queued behind it, but
    // leaves track 0 alone.
    skeleton.setAnimation(1, "special", false);
    run(4);
    EXPECT_EQ(skeleton.currentAnimation(1), "special");  // the queued idle went with intro
    // Special lasted two of the four frames. A finished animation that does not loop stays
    // current, marked complete, when nothing is queued.
    EXPECT_TRUE(skeleton.isComplete(1));
    EXPECT_EQ(skeleton.currentAnimation(0), "idle");
    EXPECT_FALSE(skeleton.isComplete(0));

    skeleton.clearTrack(1);
    EXPECT_EQ(skeleton.current(1), nullptr);
    EXPECT_EQ(skeleton.currentAnimation(0), "idle");
}

TEST_F(SkeletonAnimationTest, EventsFireInTheFrameTheirTimeIsReachedOnEveryPass) {
    skeleton.setAnimation(0, "intro", false);
    skeleton.addAnimation(0, "idle", true, 0);
    run(20);
    // An event at time 0 is raised by the first step, not by setAnimation. Idle takes over in
    // frame 4, so its tick at 0.5 s falls in frame 8 and, one pass of 8 frames later, in frame 16.
    EXPECT_EQ(heard, (Heard{{1, "begin"}, {2, "mid"}, {4, "end"}, {8, "tick"}, {16, "tick"}}));
}

TEST_F(SkeletonAnimationTest, TimeScaleSpeedsTheAnimationsUp) {
    skeleton.timeScale = 2;
    skeleton.setAnimation(0, "intro", false);
    // At double speed a frame covers 0.25 s, so the first one raises both the event at 0 and the
    // one at 0.25 s, in that order. The second reaches the end at 0.5 s.
    run(1);
    EXPECT_FALSE(skeleton.isComplete(0));
    run(1);
    EXPECT_TRUE(skeleton.isComplete(0));
    EXPECT_EQ(heard, (Heard{{1, "begin"}, {1, "mid"}, {2, "end"}}));
}

TEST_F(SkeletonAnimationTest, QueueOnAnEmptyTrackStartsAfterItsDelay) {
    skeleton.addAnimation(2, "special", false, 0.25f);
    // With a delay still running, the track has no current entry, so callers must expect null
    // here.
    EXPECT_EQ(skeleton.current(2), nullptr);
    run(2);
    EXPECT_EQ(skeleton.currentAnimation(2), "special");
    EXPECT_EQ(starts(2), (std::vector<std::pair<uint64_t, std::string>>{{2, "special"}}));
}

TEST_F(SkeletonAnimationTest, UnknownAnimationLastsOneSecond) {
    skeleton.setAnimation(0, "wave", false);
    // The data has no duration for this name. Seven frames make 0.875 s, and the eighth completes
    // the default second.
    run(7);
    EXPECT_FALSE(skeleton.isComplete(0));
    run(1);
    EXPECT_TRUE(skeleton.isComplete(0));
}

TEST_F(SkeletonAnimationTest, HandlerMayReplaceTheAnimationOrTheDataMidFrame) {
    skeleton.onEvent = [this](const std::string& e) {
        heard.emplace_back(scene.frameCount(), e);
        // Each handler pulls away what the skeleton is working on: the first replaces the entry
        // whose events are being raised, the second discards all the animation data.
        if (e == "mid") skeleton.setAnimation(0, "special", false);
        if (e == "tick") skeleton.setSkeletonData({});
    };
    skeleton.timeScale = 4;  // one frame crosses "mid" and "end" of intro
    skeleton.setAnimation(0, "intro", false);
    run(2);
    // One frame covers 0.5 s and so reaches "end" as well, but "mid" has already replaced intro,
    // and the rest of the old entry's events must be dropped.
    EXPECT_EQ(heard, (Heard{{1, "begin"}, {1, "mid"}}));
    EXPECT_EQ(skeleton.currentAnimation(0), "special");

    skeleton.setAnimation(1, "idle", true);
    run(2);
    // Idle was set after frame 2 and reaches its tick at 0.5 s in the next frame. The handler then
    // installs empty data, which clears the track during its own update.
    EXPECT_EQ(heard.back(), (std::pair<uint64_t, std::string>{3, "tick"}));
    EXPECT_EQ(skeleton.current(1), nullptr);
    EXPECT_EQ(skeleton.skeletonData().name, "");
}

TEST_F(SkeletonAnimationTest, HandlerTouchingAnotherTrackLeavesThisOneRunning) {
    skeleton.onEvent = [this](const std::string& e) {
        heard.emplace_back(scene.frameCount(), e);
        if (e == "begin") skeleton.setAnimation(1, "special", false);
    };
    skeleton.timeScale = 4;
    skeleton.setAnimation(0, "intro", false);
    skeleton.addAnimation(0, "idle", true, 0);
    run(1);
    // Starting something on track 1 is no reason to cut track 0 short: intro still raises its
    // remaining events and hands over to the queued idle within the same frame.
    EXPECT_EQ(heard, (Heard{{1, "begin"}, {1, "mid"}, {1, "end"}}));
    EXPECT_EQ(skeleton.currentAnimation(0), "idle");
    EXPECT_EQ(skeleton.currentAnimation(1), "special");
}

TEST_F(SkeletonAnimationTest, NewDataClearsTracksAndSkin) {
    skeleton.setSkin("animal03");
    skeleton.setAnimation(0, "idle", true);
    SkeletonData other;
    other.name = "other";
    // New data resets the skin and every track, so data has to be set before the skin and the
    // animations, not after them.
    skeleton.setSkeletonData(other);
    EXPECT_EQ(skeleton.skin(), "");
    EXPECT_EQ(skeleton.current(0), nullptr);
    EXPECT_EQ(skeleton.skeletonData().name, "other");
}

// Records the animation events its object receives.
class EventEar : public Component {
  public:
    // Keeps a reference to the caller's list, so that several ears write into one shared order.
    // The tag tells them apart.
    EventEar(Heard& heard, std::string tag) : heard_(heard), tag_(std::move(tag)) {}
    void onAnimationEvent(const std::string& event) override {
        heard_.emplace_back(scene().frameCount(), tag_ + ":" + event);
    }

  private:
    Heard& heard_;
    std::string tag_;
};

class AnimatorTest : public ::testing::Test {
  protected:
    AnimatorTest() {
        // Piece lasts 4 frames and plays once, with events in its frames 2 and 4. Pulse below
        // lasts 2 frames and loops, with its event at the very start of a pass.
        animator.states["Piece"] = {0.5f, false, {{0.25f, "swap_icon"}, {0.5f, "done"}}};
        animator.states["Pulse"] = {0.25f, true, {{0.0f, "beat"}}};
        object.addComponent<EventEar>(heard, "a");
        object.addComponent<EventEar>(heard, "b");
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) scene.step(DT);
    }

    Scene scene;
    GameObject& object = scene.createObject("tile");
    Animator& animator = object.addComponent<Animator>();
    Heard heard;
};

TEST_F(AnimatorTest, EventsReachEveryComponentAndAOnceStateStopsAtItsEnd) {
    animator.play("Piece");
    run(3);
    EXPECT_TRUE(animator.isPlaying());
    run(1);
    EXPECT_FALSE(animator.isPlaying());  // in the frame that reaches the end
    run(2);
    // Both components hear each event, in the order they were added. The two extra frames after
    // the end raise nothing more.
    EXPECT_EQ(heard, (Heard{{2, "a:swap_icon"}, {2, "b:swap_icon"}, {4, "a:done"}, {4, "b:done"}}));
}

TEST_F(AnimatorTest, PlayRestartsTheState) {
    animator.play("Piece");
    run(3);
    animator.play("Piece");
    // Playing the state that is already running starts it again from 0 rather than being ignored.
    // The event at 0.25 s is raised a second time in frame 3 + 2 = 5, and "done", due in frame 4
    // of the first run, is never raised.
    EXPECT_EQ(animator.stateTime(), 0);
    run(2);
    EXPECT_EQ(
        heard,
        (Heard{{2, "a:swap_icon"}, {2, "b:swap_icon"}, {5, "a:swap_icon"}, {5, "b:swap_icon"}}));
    EXPECT_EQ(animator.currentState(), "Piece");
}

TEST_F(AnimatorTest, LoopingStateRaisesItsEventsEveryPass) {
    animator.play("Pulse");
    run(6);
    // The first beat comes with the first step. After that the end of one pass is also the start
    // of the next, so beats fall on frames 2, 4 and 6, and the state time is back at 0 after frame
    // 6.
    EXPECT_EQ(heard, (Heard{{1, "a:beat"},
                            {1, "b:beat"},
                            {2, "a:beat"},
                            {2, "b:beat"},
                            {4, "a:beat"},
                            {4, "b:beat"},
                            {6, "a:beat"},
                            {6, "b:beat"}}));
    EXPECT_TRUE(animator.isPlaying());
    EXPECT_FLOAT_EQ(animator.stateTime(), 0);
}

TEST_F(AnimatorTest, NothingAdvancesWhileDisabled) {
    animator.play("Piece");
    run(1);
    animator.setEnabled(false);
    // The scene goes on counting frames while the state time stays at DT. One more enabled frame
    // brings it to 0.25 s, and the event carries frame 1 + 10 + 1 = 12.
    run(10);
    EXPECT_EQ(animator.stateTime(), DT);
    EXPECT_TRUE(heard.empty());
    animator.setEnabled(true);
    run(1);
    EXPECT_EQ(heard, (Heard{{12, "a:swap_icon"}, {12, "b:swap_icon"}}));
}

TEST_F(AnimatorTest, UnknownStateIsReportedAndChangesNothing) {
    LogCapture log;
    animator.play("Piece");
    // An unknown name is logged and the running state kept, so a misspelt state does not stop the
    // animation.
    animator.play("Missing");
    EXPECT_TRUE(log.contains("no state \"Missing\""));
    EXPECT_EQ(animator.currentState(), "Piece");
}

TEST_F(AnimatorTest, HandlerThatRestartsTheStateCutsTheOldPassShort) {
    struct Restarter : Component {
        void onAnimationEvent(const std::string& event) override {
            if (event == "swap_icon") gameObject().getComponent<Animator>()->play("Pulse");
        }
    };
    // Added after the two ears, so both hear "swap_icon" before this one switches the state.
    object.addComponent<Restarter>();
    animator.states["Piece"].events = {{0.25f, "swap_icon"}, {0.25f, "late"}};
    animator.play("Piece");
    run(2);
    EXPECT_EQ(animator.currentState(), "Pulse");
    // "late" is due at the same moment as "swap_icon" but belongs to the pass that was cut off.
    // The new state's own beat at time 0 has to wait for the next step.
    EXPECT_EQ(heard, (Heard{{2, "a:swap_icon"}, {2, "b:swap_icon"}}));
}

}  // namespace
}  // namespace tess

namespace tess {
namespace {

TEST(SkeletonHistoryTest, KeepsTheRecentStartsWithoutGrowingForever) {
    Scene scene;
    auto& skeleton = scene.createObject("tile").addComponent<SkeletonAnimation>();
    const size_t starts = 5 * SkeletonAnimation::HISTORY_KEPT;
    // No data is set and no frame is stepped: a start is recorded at once, even for an animation
    // the skeleton does not know.
    for (size_t i = 0; i < starts; ++i) {
        skeleton.setAnimation(1, "anim" + std::to_string(i), false);
    }
    // The history may grow to twice HISTORY_KEPT before old entries go, but it must never keep
    // fewer than HISTORY_KEPT after this many starts.
    EXPECT_LE(skeleton.history().size(), 2 * SkeletonAnimation::HISTORY_KEPT);
    EXPECT_GE(skeleton.history().size(), SkeletonAnimation::HISTORY_KEPT);
    EXPECT_EQ(skeleton.history().back().animation, "anim" + std::to_string(starts - 1));
    // Oldest first, with nothing missing inside what is kept.
    const auto& kept = skeleton.history();
    // The newest entry is number starts - 1, so the kept ones begin at starts minus their count:
    // with 50 starts and 15 kept, the oldest would be number 35.
    const size_t first = starts - kept.size();
    for (size_t i = 0; i < kept.size(); ++i) {
        ASSERT_EQ(kept[i].animation, "anim" + std::to_string(first + i));
    }
}

}  // namespace
}  // namespace tess
