/*
 * Exercises the title shown for a stage: its level text, progress bar and animated mascot. Data
 * calls set all three together, and showUnlock then plays a timed change from the lock to the
 * unlock animation. Scene steps of one sixtieth of a second move the animation on, so poses are
 * checked both right after a call and after a known time.
 */
#include "ui/stage_title.h"

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "scenes/stage_title_template.h"

namespace tess {
namespace {

class StageTitleTest : public ::testing::Test {
  protected:
    // Builds the title inside the scene, so the scene member has to stay declared before the title
    // reference: members are initialised in declaration order.
    StageTitleTest() : title(addStageTitle(scene.createObject("Titles"), "StageTitle1", {}, 0, 0)) {
        scene.step(FRAME);
    }
    SkeletonAnimation& mascot() const { return *title.skeleton.get(); }
    void advance(float seconds) {
        // Adding a half before the cast rounds to the nearest frame: 0.9 seconds is 54 steps and
        // 0.2 is 12.
        for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5f); ++i) scene.step(FRAME);
    }

    static constexpr float FRAME = 1.0f / 60;
    Scene scene;
    StageTitle& title;
};

TEST_F(StageTitleTest, ProgressCountsTheStagesLevelsBelowTheUnlockedOne) {
    struct Case {
        int32_t currentLevel;
        int32_t levelFinish;
        int32_t totalLevel;
        const char* text;
        float fill;
        const char* pose;
    };
    // A second stage of levels 11 to 25.
    for (const Case c : {Case{11, 25, 15, "0/15", 0, StageTitle::LOCK},
                         Case{12, 25, 15, "1/15", 1.0f / 15, StageTitle::UNLOCK},
                         Case{26, 25, 15, "15/15", 1, StageTitle::UNLOCK},
                         Case{90, 25, 15, "15/15", 1, StageTitle::UNLOCK},
                         Case{3, 25, 15, "0/15", 0, StageTitle::LOCK},
                         // A first stage of ten, just finished.
                         Case{11, 10, 10, "10/10", 1, StageTitle::UNLOCK}}) {
        // The same title is reused for each case, so every call must replace what the last one
        // left, including going from unlocked back to locked.
        title.setData("Second", "panda", c.currentLevel, c.levelFinish, c.totalLevel);
        EXPECT_EQ(title.levelText->text, c.text) << c.currentLevel;
        EXPECT_FLOAT_EQ(title.progress->fillAmount, c.fill) << c.currentLevel;
        EXPECT_EQ(mascot().currentAnimation(StageTitle::TRACK), c.pose) << c.currentLevel;
        EXPECT_EQ(title.titleText->text, "Second");
        EXPECT_EQ(mascot().skin(), "panda");
    }
}

TEST_F(StageTitleTest, TheUnlockedPoseShowsTheEndOfTheUnlockAtOnce) {
    title.setData("First", "fox", 11, 10, 10);
    EXPECT_FLOAT_EQ(mascot().timeScale, StageTitle::INSTANT_TIME_SCALE);
    // The raised time scale must carry the animation to its end within this single frame.
    scene.step(FRAME);
    EXPECT_TRUE(mascot().isComplete(StageTitle::TRACK));
}

TEST_F(StageTitleTest, TheUnlockAnimationStartsLockedAndUnlocksASecondLaterAtNormalSpeed) {
    // From the lock of a stage not begun, and from the instant unlock the map
    // shows before it plays the unlock of the stage just reached.
    for (const int32_t currentLevel : {11, 12}) {
        title.setData("Second", "panda", currentLevel, 25, 15);
        // At level 12 the title is already unlocked at the instant time scale, so this call must
        // put back both the lock pose and a scale of 1.
        title.showUnlock(true);
        EXPECT_EQ(mascot().currentAnimation(StageTitle::TRACK), StageTitle::LOCK) << currentLevel;
        EXPECT_FLOAT_EQ(mascot().timeScale, 1) << currentLevel;
        scene.step(FRAME);
        EXPECT_FALSE(mascot().isComplete(StageTitle::TRACK)) << currentLevel;
        // A track time of exactly one frame shows that the lock animation started from zero and
        // runs at normal speed.
        EXPECT_NEAR(mascot().current(StageTitle::TRACK)->time, FRAME, 1e-5f) << currentLevel;
        // Now 55 frames in, about 0.92 seconds: the lock animation has finished but is still held.
        // The next 12 frames bring it to about 1.12 seconds, past the switch.
        advance(0.9f);
        EXPECT_EQ(mascot().currentAnimation(StageTitle::TRACK), StageTitle::LOCK) << currentLevel;
        EXPECT_TRUE(mascot().isComplete(StageTitle::TRACK)) << currentLevel;
        advance(0.2f);
        EXPECT_EQ(mascot().currentAnimation(StageTitle::TRACK), StageTitle::UNLOCK) << currentLevel;
        EXPECT_FLOAT_EQ(mascot().timeScale, 1) << currentLevel;
        EXPECT_FALSE(mascot().isComplete(StageTitle::TRACK)) << currentLevel;
    }
}

TEST_F(StageTitleTest, NewDataDropsAPoseLeftFromBefore) {
    title.setData("First", "fox", 11, 10, 10);
    // Home data passes the finished count itself, 4 of 15, not a level number to derive it from.
    title.setHomeData("Second", "panda", 4, 15);
    EXPECT_EQ(title.levelText->text, "4/15");
    EXPECT_FLOAT_EQ(title.progress->fillAmount, 4.0f / 15);
    EXPECT_EQ(title.titleText->text, "Second");
    EXPECT_EQ(mascot().skin(), "panda");
    // An empty name means nothing plays on the track. No step has run since, so the call itself
    // must clear the old pose and its raised time scale.
    EXPECT_EQ(mascot().currentAnimation(StageTitle::TRACK), "");
    EXPECT_FLOAT_EQ(mascot().timeScale, 1);
}

}  // namespace
}  // namespace tess
