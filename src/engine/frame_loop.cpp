#include "engine/frame_loop.h"

#include <algorithm>
#include <utility>

#include "engine/audio_output.h"
#include "engine/log.h"

namespace tess {
namespace {

// Away, the loop sleeps on events; it wakes at least this often to keep the
// time since launch for scripted runs.
constexpr double AWAY_WAKE_SECONDS = 1.0;

}  // namespace

FrameLoop::FrameLoop(Scene& scene, FramePlatform& platform, FrameRules& rules,
                     FrameLoopOptions options)
    : scene_(&scene),
      platform_(&platform),
      rules_(&rules),
      options_(std::move(options)),
      startTime_(scene.time()) {}

double FrameLoop::awayWake() const {
    double wake = AWAY_WAKE_SECONDS;
    for (const std::optional<double> due :
         {rules_->nextScriptedChange(), options_.quitAfter,
          nextShot_ < options_.screenshots.size()
              ? std::optional<double>(options_.screenshots[nextShot_].seconds)
              : std::nullopt}) {
        if (due) wake = std::min(wake, std::max(0.0, *due - sinceLaunch_));
    }
    return wake;
}

bool FrameLoop::screenshotDue() const {
    return nextShot_ < options_.screenshots.size() &&
           options_.screenshots[nextShot_].seconds <= sinceLaunch_;
}

void FrameLoop::changeAway(bool away) {
    away_ = away;
    logLine(away ? "away: the game stands still" : "away: back in front of the player");
    scene_->queuePause(away);
    if (AudioOutput* audio = scene_->outputs().audio()) audio->setSuspended(away);
}

void FrameLoop::awayNow(bool away) {
    if (away == away_) return;
    changeAway(away);
    if (away) scene_->step(0);
    platform_->awayChanged(away);
}

double FrameLoop::step() {
    if (!platform_->shown()) {
        scene_->step(FIXED_DT);
        return FIXED_DT;
    }
    // Read every shown frame, so the time held still is not stepped later.
    const float dt = platform_->frameDt();
    // Time stands still behind what the page shows in front of the game.
    if (platform_->holdsGame()) return 0;
    if (options_.stepsPerFrame) {
        double stepped = 0;
        for (int i = 0; i < *options_.stepsPerFrame; ++i) {
            scene_->step(FIXED_DT);
            stepped += FIXED_DT;
        }
        return stepped;
    }
    scene_->step(dt);
    return dt;
}

bool FrameLoop::runFrame() {
    if (!running_) return false;
    FramePlatform& platform = *platform_;
    Scene& scene = *scene_;
    // No frames while away: the loop sleeps until an event or the next scripted moment.
    if (away_ && platform.shown()) sinceLaunch_ += platform.waitWhileAway(awayWake());
    const FrameEvents events = platform.readEvents(scene);
    if (events.pictureLost) redraw_.invalidate();
    if (events.quit) running_ = false;
    // A scripted absence is a minimised window: the focus goes too.
    if (const bool nowScripted = rules_->scriptedAway(sinceLaunch_); nowScripted != scriptedAway_) {
        scriptedAway_ = nowScripted;
        scene.queueFocus(!scriptedAway_);
    }
    const bool leaving = !away_ && (scriptedAway_ || platform.away());
    const bool returning = away_ && !scriptedAway_ && !platform.away();
    if (leaving || returning) {
        changeAway(leaving);
        platform.awayChanged(leaving);
    }
    // The frame that leaves still runs, so the game hears that it left.
    const bool stepping = !away_ || leaving;
    if (stepping) {
        sinceLaunch_ += step();
        ++counts_.stepped;
    } else if (!platform.shown()) {
        sinceLaunch_ += FIXED_DT;
    }
    const double played = scene.time() - startTime_;
    const bool shotDue = screenshotDue();
    if (options_.quitAfter && sinceLaunch_ >= *options_.quitAfter) running_ = false;
    const bool runOver = rules_->runOver(played);
    // Off-screen nobody watches: only the frames asked for are drawn.
    const bool draw = platform.shown() && stepping ? redraw_.shouldDraw(scene)
                                                   : counts_.drawn == 0 || shotDue || runOver;
    // A frame that changed no pixel is not presented either.
    bool changed = false;
    if (draw) {
        changed = platform.draw(scene);
        if (counts_.drawn++ == 0) {
            const double ms = platform.millisecondsSinceLaunch();
            logLine("first frame drawn " + std::to_string(ms) + " ms after " +
                    std::string(platform.launchMoment()));
            platform.firstFrameDrawn(ms);
        }
    }
    for (; screenshotDue(); ++nextShot_) {
        if (!platform.saveScreenshot(options_.screenshots[nextShot_].path, LogLevel::Report))
            screenshotFailed_ = true;
    }
    if (runOver) {
        if (const std::optional<std::string> picture = rules_->finalPicture()) {
            if (!platform.saveScreenshot(*picture, LogLevel::Info)) screenshotFailed_ = true;
        }
        rules_->reportEnd(played);
        running_ = false;
    }
    if (platform.shown() && stepping) {
        if (changed) {
            platform.present();
            ++counts_.presented;
        }
        platform.endFrame();
    }
    rules_->frameDone(played);
    if (!running_) finish();
    return running_;
}

void FrameLoop::finish() {
    // A clean quit pays what is still in flight before the scene goes.
    rules_->quitting();
    platform_->finished(counts_);
    for (; nextShot_ < options_.screenshots.size(); ++nextShot_) {
        logLine("screenshot: the run ended before " + options_.screenshots[nextShot_].path);
    }
}

}  // namespace tess
