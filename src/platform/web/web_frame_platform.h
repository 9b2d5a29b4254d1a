// The browser back end of the frame loop: the canvas fitted to the page each
// frame, the page's time (which stands still behind its turn-your-phone
// hint), the shared painter into the canvas's surface (the canvas keeps its
// picture, so there is nothing to present), and what the page shows its
// measuring tools: Module.tessFrames, #first-frame, #fps and #saved. A hidden
// tab gets no animation frames: the loop is paused and resumed from the
// page's own handler, and what is unsaved goes when it leaves.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "art/scene_painter.h"
#include "art/screen_layout.h"
#include "engine/frame_platform.h"
#include "platform/web/web_input.h"
#include "platform/web/web_page.h"
#include "platform/web/web_prefs_store.h"
#include "platform/web/web_surface.h"

namespace tess::web {

class WebFramePlatform final : public FramePlatform {
  public:
    // Listens on `canvasSelector` for the scene's input; the scene outlives it.
    WebFramePlatform(std::unique_ptr<WebSurface> surface, std::shared_ptr<WebPrefsStore> prefs,
                     Scene& scene, const char* canvasSelector);

    FrameEvents readEvents(Scene& scene) override;
    bool shown() const override { return true; }
    bool away() const override { return hidden_; }
    double waitWhileAway(double /*seconds*/) override { return 0; }
    float frameDt() override;
    bool holdsGame() const override { return pageHoldsGame(); }
    void awayChanged(bool away) override;
    bool draw(const Scene& scene) override;
    void present() override {}
    void endFrame() override;
    // The browser build writes no picture files.
    bool saveScreenshot(const std::string& path, LogLevel written) override;
    double millisecondsSinceLaunch() const override { return pageMilliseconds(); }
    std::string_view launchMoment() const override { return "the page began loading"; }
    void firstFrameDrawn(double milliseconds) override;

  private:
    void reportSaves();

    std::unique_ptr<WebSurface> surface_;
    std::shared_ptr<WebPrefsStore> prefs_;
    WebInput input_;
    const char* canvas_;
    art::ScenePainter painter_;
    CanvasSize size_;
    art::PixelRect viewport_{};
    double frameMs_ = 0;  // when this frame began
    double lastMs_ = 0;
    bool hidden_ = false;
    uint64_t frames_ = 0;
    uint64_t drawn_ = 0;
    double fpsFromMs_ = 0;
    uint64_t fpsFromFrame_ = 0;
    uint64_t fpsFromDrawn_ = 0;
    std::string savedReport_;
};

}  // namespace tess::web
