// Where frames go: a resizable, HiDPI-aware window with a hardware renderer
// (vsync when it can) or the software renderer, or — off-screen — a software
// renderer on a surface of the portrait size. Either way the picture is the
// 9:16 viewport fitted into the output.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "art/screen_layout.h"
#include "engine/vec.h"
#include "platform/sdl/sdl_handles.h"

namespace tess::sdl {

inline constexpr int OFFSCREEN_WIDTH = 540;
inline constexpr int OFFSCREEN_HEIGHT = 960;

class GameWindow {
  public:
    // A window when `onScreen`, else an off-screen surface. None when neither works.
    static std::unique_ptr<GameWindow> open(bool onScreen, const std::string& title);

    SDL_Renderer* renderer() const { return renderer_.get(); }
    bool onScreen() const { return window_ != nullptr; }
    bool vsync() const { return vsync_; }
    const std::string& rendererName() const { return rendererName_; }

    // Window size in points and renderer output in pixels (they differ on HiDPI).
    Vec2 windowSize() const;
    Vec2 outputSize() const;
    art::PixelRect viewport() const;

    void present() const;

  private:
    GameWindow() = default;
    bool openWindow(const std::string& title);
    bool openSurface();

    WindowPtr window_;
    SurfacePtr surface_;
    RendererPtr renderer_;
    bool vsync_ = false;
    std::string rendererName_;
};

}  // namespace tess::sdl
