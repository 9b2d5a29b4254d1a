#include "engine/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/redraw_gate.h"
#include "engine/scene.h"

namespace tess {
namespace {

using namespace std::chrono_literals;
using Duration = std::chrono::steady_clock::duration;

constexpr double RATE = 120.0;
constexpr float MAX_DT = 0.1f;
const Duration SLOT = std::chrono::duration_cast<Duration>(std::chrono::duration<double>(1 / RATE));

// A clock that moves only when told to, or when the pacer sleeps.
class ManualTimer final : public FrameTimer {
  public:
    TimePoint now() const override { return now_; }
    void sleepUntil(TimePoint when) override {
        ASSERT_GT(when, now_) << "asked to sleep into the past";
        slept += when - now_;
        ++sleeps;
        now_ = when;
    }
    void pass(Duration d) { now_ += d; }

    Duration slept{};
    int sleeps = 0;

  private:
    TimePoint now_{1000s};
};

class FramePacerTest : public ::testing::Test {
  protected:
    // Runs frames whose work takes the given times; returns their dts.
    std::vector<float> frames(const std::vector<Duration>& work) {
        std::vector<float> dts;
        for (const Duration w : work) {
            dts.push_back(pacer.beginFrame());
            timer.pass(w);
            pacer.endFrame();
        }
        return dts;
    }
    static std::vector<Duration> repeat(Duration w, int n) { return std::vector<Duration>(n, w); }
    double secondsSinceStart() const {
        return std::chrono::duration<double>(timer.now() - start).count();
    }

    ManualTimer timer;
    FrameTimer::TimePoint start = timer.now();
    FramePacer pacer{timer, RATE, MAX_DT};
};

// A renderer that claims vsync but returns at once must not run the loop flat out.
TEST_F(FramePacerTest, QuickFramesAreHeldToTheTargetRate) {
    const std::vector<float> dts = frames(repeat(1ms, 240));
    EXPECT_NEAR(secondsSinceStart(), 2.0, 1e-6);
    EXPECT_EQ(timer.sleeps, 240);
    for (size_t i = 1; i < dts.size(); ++i) EXPECT_NEAR(dts[i], 1 / RATE, 1e-6) << i;
}

// A display whose vsync really waits 1/60 s leaves nothing to sleep.
TEST_F(FramePacerTest, FramesSlowerThanTheTargetAreNotDelayedFurther) {
    const std::vector<float> dts = frames(repeat(std::chrono::microseconds(16'667), 60));
    EXPECT_EQ(timer.sleeps, 0);
    for (size_t i = 1; i < dts.size(); ++i) EXPECT_NEAR(dts[i], 1 / 60.0, 1e-5) << i;
}

TEST_F(FramePacerTest, ALateFrameIsMadeUpByTheNextOnesSoTheRateHolds) {
    std::vector<Duration> work = repeat(1ms, 120);
    work[10] = 12ms;  // late, but by less than a whole slot
    frames(work);
    EXPECT_NEAR(secondsSinceStart(), 1.0, 1e-6);
}

TEST_F(FramePacerTest, AStallStartsANewScheduleAndIsNotFastForwarded) {
    std::vector<Duration> work = repeat(1ms, 10);
    work[4] = 2s;  // a debugger, a dragged window
    const std::vector<float> dts = frames(work);
    EXPECT_FLOAT_EQ(dts[5], MAX_DT);
    // No burst of frames to catch up: each one after the stall still gets its slot.
    for (size_t i = 6; i < dts.size(); ++i) EXPECT_NEAR(dts[i], 1 / RATE, 1e-6) << i;
}

// Away, the loop blocks on events; the first frame back is one frame, not a
// slice of the time away, and is paced from there.
TEST_F(FramePacerTest, ARestartAfterTimeAwayCountsFromTheRestart) {
    frames(repeat(1ms, 3));
    timer.pass(40s);
    pacer.restart();
    timer.pass(2ms);
    const std::vector<float> dts = frames(repeat(1ms, 3));
    EXPECT_NEAR(dts[0], 0.002, 1e-6);
    // The new schedule's first slot began at the restart.
    EXPECT_NEAR(dts[0] + dts[1], 1 / RATE, 1e-6);
    EXPECT_NEAR(dts[2], 1 / RATE, 1e-6);
}

// The idle screen: nothing changes, nothing is drawn, yet game time follows
// the clock exactly, so timers and delayed actions keep their moments.
TEST_F(FramePacerTest, GameTimeFollowsTheClockWhileDrawingIsSkipped) {
    Scene scene;
    scene.createObject("Still");
    RedrawGate gate;
    int drawn = 0;
    const double startTime = scene.time();
    for (int frame = 0; frame < 600; ++frame) {
        scene.step(pacer.beginFrame());
        drawn += gate.shouldDraw(scene);
        timer.pass(300us);
        pacer.endFrame();
    }
    EXPECT_EQ(drawn, 1);
    EXPECT_NEAR(scene.time() - startTime, secondsSinceStart() - 1 / RATE, 1e-4);
}

}  // namespace
}  // namespace tess
