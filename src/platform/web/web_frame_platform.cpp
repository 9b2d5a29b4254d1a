/*
 * Ties the game's frame loop to the browser page: clock, canvas size, drawing, pausing and the
 * figures shown on the page. readEvents() comes first in a frame, since it takes the time and size
 * that frameDt(), draw() and endFrame() use. Two counters run side by side, one for frames ended
 * and one for pictures drawn.
 */
#include "platform/web/web_frame_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/log.h"

namespace tess::web {
namespace {

constexpr double FPS_REPORT_MILLISECONDS = 2000.0;

}  // namespace

// The clock starts here, so the first frameDt() measures from construction and not from zero.
WebFramePlatform::WebFramePlatform(std::unique_ptr<WebSurface> surface,
                                   std::shared_ptr<WebPrefsStore> prefs, Scene& scene,
                                   const char* canvasSelector)
    : surface_(std::move(surface)),
      prefs_(std::move(prefs)),
      input_(scene, canvasSelector),
      canvas_(canvasSelector),
      lastMs_(pageMilliseconds()) {}

// One time reading serves the whole frame, so the step and the frame rate agree.
FrameEvents WebFramePlatform::readEvents(Scene& /*scene*/) {
    // The page's input reaches the scene from its own handlers, between frames.
    frameMs_ = pageMilliseconds();
    const CanvasSize canvas = fitCanvasToPage(canvas_);
    viewport_ = art::fitPortrait(canvas.pixelWidth, canvas.pixelHeight);
    // Input gets the geometry every frame, so presses are matched to the canvas as it is now laid
    // out.
    input_.setGeometry(
        canvas.shown,
        {static_cast<float>(canvas.pixelWidth), static_cast<float>(canvas.pixelHeight)}, viewport_);
    FrameEvents events;
    // A resized canvas has lost its picture.
    events.pictureLost =
        canvas.pixelWidth != size_.pixelWidth || canvas.pixelHeight != size_.pixelHeight;
    // Stored only after the comparison above, which needs the previous frame's size.
    size_ = canvas;
    return events;
}

// Uses up the time since the last call: from 1000 to 1016 ms gives 0.016 s, and asking again in
// the same frame gives 0. Long gaps are cut to MAX_DT.
float WebFramePlatform::frameDt() {
    const double seconds = (frameMs_ - lastMs_) / 1000.0;
    lastMs_ = frameMs_;
    return std::min(static_cast<float>(seconds), MAX_DT);
}

void WebFramePlatform::awayChanged(bool away) {
    hidden_ = away;
    if (away) {
        // Preferences are flushed before the loop stops, as no frame runs until the player is
        // back.
        prefs_->flush();
        emscripten_pause_main_loop();
    } else {
        // Restarting the clock keeps the time away out of the next step.
        lastMs_ = pageMilliseconds();
        emscripten_resume_main_loop();
    }
}

bool WebFramePlatform::draw(const Scene& scene) {
    // An unchanged picture is not drawn again: the canvas keeps the last one.
    surface_->setOutputSize(size_.pixelWidth, size_.pixelHeight);
    painter_.paint(scene, viewport_, *surface_);
    ++drawn_;
    return true;
}

bool WebFramePlatform::saveScreenshot(const std::string& path, LogLevel /*written*/) {
    logWarning("screenshot: the browser build writes no pictures, not " + path);
    return false;
}

void WebFramePlatform::firstFrameDrawn(double milliseconds) {
    setPageText("first-frame", std::to_string(static_cast<int>(milliseconds)));
    // The first rate is measured from here, leaving loading out; the time must come from the same
    // clock as frameMs_.
    fpsFromMs_ = milliseconds;
}

void WebFramePlatform::endFrame() {
    // The page's frame count, for measuring tools.
    EM_ASM({ Module.tessFrames = $0; }, static_cast<double>(++frames_));
    // 120 frames ended and 30 drawn over 2.0 s read "frames=60.0 drawn=15.0".
    if (frameMs_ - fpsFromMs_ >= FPS_REPORT_MILLISECONDS) {
        const double seconds = (frameMs_ - fpsFromMs_) / 1000.0;
        char line[96];
        std::snprintf(line, sizeof line, "frames=%.1f drawn=%.1f",
                      static_cast<double>(frames_ - fpsFromFrame_) / seconds,
                      static_cast<double>(drawn_ - fpsFromDrawn_) / seconds);
        setPageText("fps", line);
        fpsFromMs_ = frameMs_;
        fpsFromFrame_ = frames_;
        fpsFromDrawn_ = drawn_;
    }
    reportSaves();
}

// #saved: flushes still on their way to disk, and those the browser completed.
void WebFramePlatform::reportSaves() {
    // Failures are checked every frame, but the page is touched only when the text changes.
    prefs_->checkFailures();
    const std::string line = "pending=" + std::to_string(prefs_->pendingFlushes()) +
                             " saved=" + std::to_string(prefs_->savedFlushes());
    if (line == savedReport_) return;
    savedReport_ = line;
    setPageText("saved", line);
}

}  // namespace tess::web
