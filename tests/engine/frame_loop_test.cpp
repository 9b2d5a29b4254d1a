/*
 * Drives the frame loop one runFrame at a time against a scripted platform and scripted rules,
 * then reads back what each of them recorded. The tests cover which frames are drawn and
 * presented, how game time stops while the app is away, and how a run ends. Most tests set up the
 * platform and rules, create the loop through the fixture's loop(), and then change the platform's
 * flags between frames. Screenshots and the scripted quit are passed in as options, and frames are
 * numbered from 1.
 */
#include "engine/frame_loop.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio_output.h"
#include "engine/drawables.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "support/scripted_platform.h"

namespace tess {
namespace {

using test::ScriptedPlatform;
constexpr float SHOWN_DT = ScriptedPlatform::SHOWN_DT;

// Lets a test script the run's end through overAt and counts what the loop reports back. An empty
// optional means the event never happens, and a time is reached as soon as it is equalled.
struct ScriptedRules final : FrameRules {
    std::optional<double> awayFrom;  // since launch
    std::optional<double> overAt;    // game time
    int quits = 0;
    // One entry for each reportEnd call, so its size shows whether the end was told once.
    std::vector<double> ends;

    bool scriptedAway(double sinceLaunch) override { return awayFrom && sinceLaunch >= *awayFrom; }
    std::optional<double> nextScriptedChange() const override { return awayFrom; }
    bool runOver(double played) override { return overAt && played >= *overAt; }
    std::optional<std::string> finalPicture() const override { return "final.png"; }
    void reportEnd(double played) override { ends.push_back(played); }
    void frameDone(double) override {}
    void quitting() override { ++quits; }
};

struct PauseProbe final : Component {
    std::vector<bool> pauses;
    void onApplicationPause(bool paused) override { pauses.push_back(paused); }
};

// Records only the suspend switches; sources and volumes do not matter to these tests.
struct SuspendProbe final : AudioOutput {
    std::vector<bool> suspends;
    void sourceStarted(const AudioStart&) override {}
    void sourceStopped(AudioSourceId) override {}
    void volumeChanged(AudioSourceId, float) override {}
    void setSuspended(bool suspended) override { suspends.push_back(suspended); }
};

class FrameLoopTest : public ::testing::Test {
  protected:
    FrameLoopTest() {
        scene.outputs().attachAudio(audio);
        // Gives the loop something to draw, and an object that a test can move to change the
        // picture.
        scene.createObject("Tile").addComponent<Sprite>().sprite = "tile_square";
    }

    // Builds the loop on the fixture's own platform and rules, so flags set on them later still
    // steer it. A second call replaces the first loop.
    FrameLoop& loop(FrameLoopOptions options = {}) {
        loop_.emplace(scene, platform, rules, std::move(options));
        return *loop_;
    }
    // Runs frames until the loop ends, at most `limit`; the frames run.
    int runUntilOver(int limit) {
        int run = 0;
        while (run < limit && loop_->runFrame()) ++run;
        // The frame that ends the run returns false and is not counted by the while, hence the one
        // added.
        return run + 1;
    }

    Scene scene;
    std::shared_ptr<SuspendProbe> audio = std::make_shared<SuspendProbe>();
    // Must stay below scene, since members are initialised in order and this one creates an object
    // in it.
    PauseProbe& probe = scene.createObject("Probe").addComponent<PauseProbe>();
    ScriptedPlatform platform;
    ScriptedRules rules;

  private:
    // Declared last so that it is destroyed first, before the scene, platform and rules it works
    // on.
    std::optional<FrameLoop> loop_;
};

TEST_F(FrameLoopTest, AStillScreenIsDrawnOnceAndAgainOnlyWhenItChangesOrItsPictureIsLost) {
    FrameLoop& frames = loop();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(frames.runFrame());
    EXPECT_EQ(platform.drawnAt, std::vector<int>{1});
    // Frame 6 is drawn because its picture was lost and frame 7 because the tile moved. Frame 8
    // has no reason to draw.
    platform.loseNextPicture = true;
    ASSERT_TRUE(frames.runFrame());
    scene.find("Tile")->setLocalPosition({1, 0, 0});
    ASSERT_TRUE(frames.runFrame());
    ASSERT_TRUE(frames.runFrame());
    EXPECT_EQ(platform.drawnAt, (std::vector<int>{1, 6, 7}));
    // Only a drawn frame is presented, every shown frame is paced, and game
    // time went on in the frames not drawn.
    EXPECT_EQ(platform.presentedAt, platform.drawnAt);
    EXPECT_EQ(platform.paced, 8);
    EXPECT_NEAR(scene.time(), 8 * SHOWN_DT, 1e-5);
    // A frame drawn that changed no pixel is not presented.
    platform.unchangedPicture = true;
    // The lost picture forces frame 9 to be drawn, but as no pixel differs it is not presented.
    // That leaves four frames drawn and three presented.
    platform.loseNextPicture = true;
    ASSERT_TRUE(frames.runFrame());
    EXPECT_EQ(platform.drawnAt.back(), 9);
    EXPECT_EQ(platform.presentedAt.back(), 7);
    EXPECT_EQ(frames.counts().drawn, 4u);
    EXPECT_EQ(frames.counts().presented, 3u);
}

TEST_F(FrameLoopTest, AwayTheGameStandsStillWhileScriptedTimeGoesOnAndComesBackPaused) {
    // One screenshot due at 1.0 s, with no scripted quit.
    FrameLoop& frames = loop({{{1.0, "away.png"}}, std::nullopt, std::nullopt});
    ASSERT_TRUE(frames.runFrame());
    platform.minimised = true;
    ASSERT_TRUE(frames.runFrame());  // the frame that leaves still steps
    const double leftAt = scene.time();
    EXPECT_NEAR(leftAt, 2 * SHOWN_DT, 1e-5);
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(frames.runFrame());
    EXPECT_EQ(scene.time(), leftAt);
    // Only the two frames before the absence were paced; the six away wait on events instead.
    EXPECT_EQ(platform.paced, 2);
    // The loop slept on events until the screenshot was due, and took it then.
    ASSERT_EQ(platform.waits.size(), 6u);
    // Two frames had passed, so the first wait covers just the rest of the time until the
    // screenshot. Its moment has to run on a clock other than game time, which stands still here.
    EXPECT_NEAR(platform.waits[0], 1.0 - 2 * SHOWN_DT, 1e-5);
    EXPECT_EQ(platform.shots, std::vector<std::string>{"away.png"});
    EXPECT_EQ(audio->suspends, std::vector<bool>{true});

    platform.minimised = false;
    ASSERT_TRUE(frames.runFrame());
    EXPECT_GT(scene.time(), leftAt);
    EXPECT_EQ(platform.awayChanges, (std::vector<bool>{true, false}));
    EXPECT_EQ(audio->suspends, (std::vector<bool>{true, false}));
    // Components hear one pause and one resume, however many frames passed in between.
    EXPECT_EQ(probe.pauses, (std::vector<bool>{true, false}));
}

TEST_F(FrameLoopTest, AnAbsenceHeardOutsideAFrameRunsItsFrameWithNoTime) {
    FrameLoop& frames = loop();
    ASSERT_TRUE(frames.runFrame());
    const double before = scene.time();
    // The news comes between two frames, so the pause must reach the components at once, without
    // moving game time.
    frames.awayNow(true);
    EXPECT_TRUE(frames.away());
    EXPECT_EQ(scene.time(), before);
    EXPECT_EQ(probe.pauses, std::vector<bool>{true});
    frames.awayNow(true);  // heard twice, told once
    EXPECT_EQ(platform.awayChanges, std::vector<bool>{true});
}

TEST_F(FrameLoopTest, OffScreenFixedStepsReachTheScriptedQuitWhichSettlesOnce) {
    platform.onScreen = false;
    // Screenshots at 0.25 s and 9 s with a quit at 0.5 s: the second lies beyond the end and is
    // never taken.
    FrameLoop& frames = loop({{{0.25, "a.png"}, {9.0, "late.png"}}, 0.5, std::nullopt});
    const int run = runUntilOver(1000);
    EXPECT_NEAR(scene.time(), 0.5, 2.0 * FIXED_DT);
    // Half a second takes about 60 fixed steps, so the screenshot at 0.25 s falls near frame 30.
    // The tolerance of one allows for rounding in the summed time.
    EXPECT_NEAR(run, 60, 1);
    // Off-screen only the first frame and the screenshot's are drawn, and nothing is presented.
    ASSERT_EQ(platform.drawnAt.size(), 2u);
    EXPECT_NEAR(platform.drawnAt[1], 30, 1);
    EXPECT_TRUE(platform.presentedAt.empty());
    EXPECT_EQ(platform.shots, std::vector<std::string>{"a.png"});
    EXPECT_EQ(rules.quits, 1);
    ASSERT_TRUE(platform.finishedWith);
    EXPECT_EQ(platform.finishedWith->stepped, static_cast<uint64_t>(run));
    EXPECT_EQ(platform.finishedWith->drawn, 2u);
    // A loop that has ended stays ended: another call returns false and does not report the quit
    // again.
    EXPECT_FALSE(frames.runFrame());
    EXPECT_EQ(rules.quits, 1);
    EXPECT_FALSE(frames.screenshotFailed());
}

TEST_F(FrameLoopTest, ARunThatHasDoneItsJobDrawsAndSavesItsLastPictureAndEnds) {
    platform.onScreen = false;
    rules.overAt = 0.1;
    // The first path cannot be written. The failure must be remembered without stopping the run,
    // which goes on to its final picture.
    FrameLoop& frames = loop({{{0.05, "unwritable/shot.png"}}, std::nullopt, std::nullopt});
    runUntilOver(1000);
    EXPECT_EQ(platform.shots, (std::vector<std::string>{"unwritable/shot.png", "final.png"}));
    // The last frame is drawn for the final picture even though nothing on the still screen
    // changed.
    EXPECT_EQ(platform.drawnAt.back(), platform.frames);
    ASSERT_EQ(rules.ends.size(), 1u);
    EXPECT_GE(rules.ends[0], 0.1);
    EXPECT_EQ(rules.quits, 1);
    EXPECT_TRUE(frames.screenshotFailed());
}

TEST_F(FrameLoopTest, AQuitAskedByThePlatformEndsTheFrameItCameIn) {
    FrameLoop& frames = loop();
    ASSERT_TRUE(frames.runFrame());
    platform.quitNow = true;
    // The same frame returns false, without running another one first.
    EXPECT_FALSE(frames.runFrame());
    EXPECT_EQ(rules.quits, 1);
}

TEST_F(FrameLoopTest, FastScriptedPlayStepsSeveralFixedStepsPerShownFrame) {
    // Four fixed steps for each shown frame, so two frames advance game time by eight steps.
    FrameLoop& frames = loop({{}, std::nullopt, 4});
    ASSERT_TRUE(frames.runFrame());
    ASSERT_TRUE(frames.runFrame());
    EXPECT_NEAR(scene.time(), 8 * FIXED_DT, 1e-5);
}

}  // namespace
}  // namespace tess
