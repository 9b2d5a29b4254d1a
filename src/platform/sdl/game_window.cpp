#include "platform/sdl/game_window.h"

#include <algorithm>
#include <string_view>

#include "engine/log.h"
#include "platform/sdl/graphics_device.h"

namespace tess::sdl {
namespace {

// Share of the desktop's usable height a new window takes.
constexpr float WINDOW_SHARE_OF_DESKTOP = 0.85f;

std::string describe(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    return info.name ? info.name : "unknown";
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::open(bool onScreen, const std::string& title,
                                             const std::optional<WindowPlacement>& placement) {
    std::unique_ptr<GameWindow> window(new GameWindow());
    if (onScreen && window->openWindow(title, placement)) return window;
    if (window->openSurface()) return window;
    return nullptr;
}

bool GameWindow::openWindow(const std::string& title,
                            const std::optional<WindowPlacement>& placement) {
    int height = OFFSCREEN_HEIGHT;
    SDL_Rect usable{};
    const bool knowsDesktop = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0;
    if (knowsDesktop) {
        height = std::min(height, static_cast<int>(usable.h * WINDOW_SHARE_OF_DESKTOP));
    }
    int width = height * art::PORTRAIT_WIDTH_PARTS / art::PORTRAIT_HEIGHT_PARTS;
    // A remembered size from another, larger desktop still fits this one.
    if (placement && placement->width >= MIN_WIDTH && placement->height >= MIN_HEIGHT) {
        width = knowsDesktop ? std::min(placement->width, usable.w) : placement->width;
        height = knowsDesktop ? std::min(placement->height, usable.h) : placement->height;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (placement && placement->fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, flags));
    if (!window_) {
        logWarning(std::string("window: ") + SDL_GetError());
        return false;
    }
    windowed_ = {width, height};
    SDL_SetWindowMinimumSize(window_.get(), MIN_WIDTH, MIN_HEIGHT);
    // Left to itself, SDL shows a software renderer's frames through a hidden
    // OpenGL texture: one more full-window upload and draw each frame, on a
    // GPU-less machine by the CPU, and held to the display's swap rate. X11's
    // own shared-memory images are the direct way; a player's environment
    // setting still wins.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::string_view(driver) == "x11") {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // With no graphics device OpenGL would run on the CPU; SDL's software
    // renderer is the cheaper of the two there. The player's choice still wins.
    if (!SDL_getenv("SDL_RENDER_DRIVER") && !graphicsDevicePresent()) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        logLine("window: no graphics device, drawing with the software renderer");
    }
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1,
                                       SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!renderer_) {
        logWarning(std::string("window: no hardware renderer (") + SDL_GetError() +
                   "), using software");
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer_) {
        logWarning(std::string("window: no renderer: ") + SDL_GetError());
        window_.reset();
        return false;
    }
    rendererName_ = describe(renderer_.get());
    // The software renderer may claim vsync it cannot keep (it depends on how
    // the video driver shows its surface); only a hardware renderer's is trusted.
    SDL_RendererInfo info{};
    vsync_ = SDL_GetRendererInfo(renderer_.get(), &info) == 0 &&
             (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
             (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    return true;
}

bool GameWindow::openSurface() {
    // The format of a desktop window's surface: SDL's software blending has
    // fast paths for it and not for byte-order RGBA.
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, OFFSCREEN_WIDTH, OFFSCREEN_HEIGHT, 32,
                                                  SDL_PIXELFORMAT_ARGB8888));
    if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) {
        logWarning(std::string("off-screen: no renderer: ") + SDL_GetError());
        return false;
    }
    rendererName_ = describe(renderer_.get());
    return true;
}

Vec2 GameWindow::windowSize() const {
    if (!window_) return outputSize();
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 GameWindow::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

art::PixelRect GameWindow::viewport() const {
    const Vec2 output = outputSize();
    return art::fitPortrait(static_cast<int>(output.x), static_cast<int>(output.y));
}

void GameWindow::present() const {
    SDL_RenderPresent(renderer_.get());
}

bool GameWindow::away() const {
    if (!window_) return false;
    return (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

bool GameWindow::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void GameWindow::toggleFullscreen() {
    if (!window_) return;
    const bool leaving = fullscreen();
    if (!leaving) noteWindowedSize();
    if (SDL_SetWindowFullscreen(window_.get(), leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        logWarning(std::string("window: fullscreen: ") + SDL_GetError());
    }
}

void GameWindow::noteWindowedSize() {
    const Uint32 flags = SDL_GetWindowFlags(window_.get());
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    if (w > 0 && h > 0) windowed_ = {w, h};
}

std::optional<WindowPlacement> GameWindow::placement() {
    if (!window_) return std::nullopt;
    noteWindowedSize();
    return WindowPlacement{windowed_.w, windowed_.h, fullscreen()};
}

}  // namespace tess::sdl
