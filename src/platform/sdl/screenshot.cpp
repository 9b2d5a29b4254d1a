/*
 * Copies the renderer's current picture into a surface of its output size and writes that as a
 * PNG, logging success and failure alike.
 */
#include "platform/sdl/screenshot.h"

#include <SDL_image.h>

#include "engine/log.h"
#include "platform/sdl/sdl_handles.h"

namespace tess::sdl {

bool saveScreenshot(SDL_Renderer* renderer, const std::string& path, LogLevel written) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    // If no surface could be made, the test stops there and its fields are not read; both failures
    // share one warning.
    if (!shot || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                      shot->pitch) != 0) {
        logWarning("screenshot: cannot read pixels: " + std::string(SDL_GetError()));
        return false;
    }
    if (IMG_SavePNG(shot.get(), path.c_str()) != 0) {
        logWarning("screenshot: cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    logLine("screenshot: " + path, written);
    return true;
}

}  // namespace tess::sdl
