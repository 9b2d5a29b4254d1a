/*
 * Joins the window, input, renderer, audio and frame pacer into the calls a frame loop makes.
 * `readEvents` comes first: it notes when the frame began and the window's sizes, which
 * `waitWhileAway` and `draw` then use, and passes SDL events on as input for the scene. Events
 * that may have spoilt the picture make the renderer forget it, so the next `draw` repaints all.
 * `finished` closes the run by saving the window's placement, settling the audio and logging the
 * frame rates.
 */
#include "platform/sdl/sdl_frame_platform.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/log.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/window_placement_file.h"

namespace tess::sdl {

// The renderer comes from `window_`, as the parameter is already moved from, so `window_` has to
// be initialised before `renderer_`.
SdlFramePlatform::SdlFramePlatform(std::unique_ptr<GameWindow> window, ArtFiles art,
                                   std::filesystem::path placementFile, Clock::time_point launched)
    : window_(std::move(window)),
      renderer_(window_->renderer(), std::move(art)),
      placementFile_(std::move(placementFile)),
      launched_(launched),
      pacer_(steadyFrameTimer(), TARGET_FPS, MAX_DT) {}

FrameEvents SdlFramePlatform::readEvents(Scene& scene) {
    frameBegan_ = Clock::now();
    if (!loopStart_) loopStart_ = frameBegan_;
    screen_ = {window_->windowSize(), window_->outputSize(), window_->viewport()};
    FrameEvents events;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        // An exposed or resized window has lost its picture.
        if (event.type == SDL_WINDOWEVENT || event.type == SDL_RENDER_TARGETS_RESET ||
            event.type == SDL_RENDER_DEVICE_RESET) {
            events.pictureLost = true;
        }
        switch (input_.handle(event, scene, screen_)) {
            case InputMapper::Request::Quit:
                events.quit = true;
                break;
            case InputMapper::Request::ToggleFullscreen:
                window_->toggleFullscreen();
                events.pictureLost = true;
                break;
            case InputMapper::Request::None:
                break;
        }
    }
    if (events.pictureLost) renderer_.forgetShown();
    // Once a second, drawn or not (the home screen at rest draws nothing), a
    // closed screen's pictures go.
    if (++framesRead_ % static_cast<uint64_t>(TARGET_FPS) == 0) renderer_.releaseUndrawnArt(scene);
    if (audio_) audio_->poll();
    return events;
}

double SdlFramePlatform::waitWhileAway(double seconds) {
    // Given no event to fill, SDL leaves the one that ends the wait in the queue for `readEvents`.
    // Rounding up keeps a wait under a millisecond from becoming zero: 0.0004 s waits 1 ms.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(seconds * 1000)));
    // Counted from the start of `readEvents`, so it includes the work done before the wait.
    return std::chrono::duration<double>(Clock::now() - frameBegan_).count();
}

void SdlFramePlatform::awayChanged(bool away) {
    if (!away) pacer_.restart();
}

bool SdlFramePlatform::draw(const Scene& scene) {
    const bool changed = renderer_.draw(scene, screen_.viewport);
    // Off-screen runs draw too few frames to gain from it.
    if (++drawn_ == 2 && window_->onScreen()) renderer_.prepareHiddenArt(scene, screen_.viewport);
    return changed;
}

bool SdlFramePlatform::saveScreenshot(const std::string& path, LogLevel written) {
    return sdl::saveScreenshot(window_->renderer(), path, written);
}

double SdlFramePlatform::millisecondsSinceLaunch() const {
    return std::chrono::duration<double, std::milli>(Clock::now() - launched_).count();
}

void SdlFramePlatform::finished(const FrameCounts& counts) {
    if (const std::optional<WindowPlacement> placement = window_->placement()) {
        writeWindowPlacement(placementFile_, *placement);
    }
    if (audio_) audio_->settle();
    const double seconds =
        std::chrono::duration<double>(Clock::now() - loopStart_.value_or(Clock::now())).count();
    // 600 frames in 10 s give 60; a run of no measurable length gives 0 instead of dividing by
    // zero.
    const auto perSecond = [seconds](uint64_t count) {
        return std::to_string(seconds > 0 ? static_cast<double>(count) / seconds : 0);
    };
    logLine(std::to_string(counts.stepped) + " frames in " + std::to_string(seconds) + " s (" +
            perSecond(counts.stepped) + " per second), " + std::to_string(counts.drawn) +
            " drawn (" + perSecond(counts.drawn) + " per second), " +
            std::to_string(counts.presented) + " presented (" + perSecond(counts.presented) +
            " per second)");
}

}  // namespace tess::sdl
