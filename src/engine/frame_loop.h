// The one frame loop of every back end: platform events, leaving and coming
// back, the step, the redraw decision, drawing and presenting, screenshots,
// the first frame's log line, a scripted quit, the end of a run that has done
// its job, and the clean quit's settling. The desktop calls runFrame() in a
// `while`, the browser once per animation frame.
// Scripted times (screenshots, quit-after, a scripted absence) count since
// launch: the game's frame time while it is in front of the player, plus the
// time away, which its own clock does not count.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/frame_platform.h"
#include "engine/redraw_gate.h"
#include "engine/scene.h"

namespace tess {

struct ScreenshotRequest {
    double seconds = 0;  // since launch
    std::string path;
};

struct FrameLoopOptions {
    std::vector<ScreenshotRequest> screenshots;  // sorted by time
    std::optional<double> quitAfter;             // seconds since launch
    // Fixed steps per shown frame, to play faster than real time.
    std::optional<int> stepsPerFrame;
};

class FrameLoop {
  public:
    // The scene, platform and rules outlive the loop.
    FrameLoop(Scene& scene, FramePlatform& platform, FrameRules& rules, FrameLoopOptions options);

    // One frame; false once the run is over (and settled).
    bool runFrame();
    // A platform that hears of leaving outside any frame (a hidden tab gets
    // none to deliver the news in): the frame that hears it runs here, with
    // no time in it.
    void awayNow(bool away);

    bool away() const { return away_; }
    bool screenshotFailed() const { return screenshotFailed_; }
    const FrameCounts& counts() const { return counts_; }

  private:
    // Leaves or comes back: the scene pauses or resumes, and so does its sound.
    void changeAway(bool away);
    // Steps the scene by the frame's time: a fixed step off-screen, the
    // platform's time on screen; returns the time stepped.
    double step();
    // How long the loop may sleep away before something scripted is due.
    double awayWake() const;
    bool screenshotDue() const;
    void finish();

    Scene* scene_;
    FramePlatform* platform_;
    FrameRules* rules_;
    FrameLoopOptions options_;
    RedrawGate redraw_;
    FrameCounts counts_;
    size_t nextShot_ = 0;
    bool screenshotFailed_ = false;
    double startTime_;
    double sinceLaunch_ = 0;
    bool scriptedAway_ = false;
    bool away_ = false;
    bool running_ = true;
};

}  // namespace tess
