// Saves what the renderer has drawn this frame as a PNG (call before present).
#pragma once

#include <SDL.h>

#include <string>

namespace tess::sdl {

// False, with a log line, when the pixels cannot be read or the file written.
bool saveScreenshot(SDL_Renderer* renderer, const std::string& path);

}  // namespace tess::sdl
