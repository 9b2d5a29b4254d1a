// The desktop back end of the frame loop: SDL's events into the scene, the
// window (or off-screen surface) drawn with SDL's renderer and paced to 120
// frames a second, screenshots of what was drawn, the sound device opened
// beside the first frame, and the window's placement kept when the run ends.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/frame_pacer.h"
#include "engine/frame_platform.h"
#include "engine/late_audio_output.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/input_mapper.h"
#include "platform/sdl/scene_renderer.h"

namespace tess::sdl {

class SdlFramePlatform final : public FramePlatform {
  public:
    using Clock = std::chrono::steady_clock;

    // The window's placement is written to `placementFile` when the run ends.
    SdlFramePlatform(std::unique_ptr<GameWindow> window, ArtFiles art,
                     std::filesystem::path placementFile, Clock::time_point launched);
    // The sound device, opened beside the first frame: taken once it is there,
    // and waited for when the run ends. None until handed: silent.
    void setAudio(std::shared_ptr<LateAudioOutput> audio) { audio_ = std::move(audio); }

    FrameEvents readEvents(Scene& scene) override;
    bool shown() const override { return window_->onScreen(); }
    bool away() const override { return window_->away(); }
    double waitWhileAway(double seconds) override;
    float frameDt() override { return pacer_.beginFrame(); }
    void awayChanged(bool away) override;
    bool draw(const Scene& scene) override;
    void present() override { window_->present(); }
    void endFrame() override { pacer_.endFrame(); }
    bool saveScreenshot(const std::string& path, LogLevel written) override;
    double millisecondsSinceLaunch() const override;
    std::string_view launchMoment() const override { return "launch"; }
    void finished(const FrameCounts& counts) override;

  private:
    std::unique_ptr<GameWindow> window_;
    SceneRenderer renderer_;
    std::shared_ptr<LateAudioOutput> audio_;
    std::filesystem::path placementFile_;
    Clock::time_point launched_;
    InputMapper input_;
    FramePacer pacer_;
    ScreenGeometry screen_;
    uint64_t drawn_ = 0;
    uint64_t framesRead_ = 0;
    std::optional<Clock::time_point> loopStart_;
    Clock::time_point frameBegan_;
};

}  // namespace tess::sdl
