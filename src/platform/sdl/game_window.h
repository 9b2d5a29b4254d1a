// Where frames go: a resizable, HiDPI-aware window with a hardware renderer
// (vsync when it can) or the software renderer, or — off-screen — a software
// renderer on a surface of the portrait size. Either way the picture is the
// 9:16 viewport fitted into the output.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "art/screen_layout.h"
#include "engine/vec.h"
#include "platform/sdl/sdl_handles.h"

namespace tess::sdl {

inline constexpr int OFFSCREEN_WIDTH = 540;
inline constexpr int OFFSCREEN_HEIGHT = 960;

// How the player left the window: its windowed size in points, and whether it
// was fullscreen.
struct WindowPlacement {
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

class GameWindow {
  public:
    // A window when `onScreen`, else an off-screen surface. None when neither
    // works. A window takes the placement given, within the desktop's bounds.
    static std::unique_ptr<GameWindow> open(bool onScreen, const std::string& title,
                                            const std::optional<WindowPlacement>& placement = {});

    SDL_Renderer* renderer() const { return renderer_.get(); }
    bool onScreen() const { return window_ != nullptr; }
    bool vsync() const { return vsync_; }
    const std::string& rendererName() const { return rendererName_; }

    // Window size in points and renderer output in pixels (they differ on HiDPI).
    Vec2 windowSize() const;
    Vec2 outputSize() const;
    art::PixelRect viewport() const;

    void present() const;

    // Minimised or hidden: nobody sees the game.
    bool away() const;
    // Between a window and the desktop's fullscreen.
    void toggleFullscreen();
    bool fullscreen() const;
    // The windowed size last seen and the mode; none off-screen.
    std::optional<WindowPlacement> placement();

  private:
    GameWindow() = default;
    bool openWindow(const std::string& title, const std::optional<WindowPlacement>& placement);
    bool openSurface();
    void noteWindowedSize();

    static constexpr int MIN_WIDTH = art::PORTRAIT_WIDTH_PARTS * 20;
    static constexpr int MIN_HEIGHT = art::PORTRAIT_HEIGHT_PARTS * 20;

    WindowPtr window_;
    SurfacePtr surface_;
    RendererPtr renderer_;
    bool vsync_ = false;
    std::string rendererName_;
    struct Size {
        int w = 0;
        int h = 0;
    } windowed_;
};

}  // namespace tess::sdl
