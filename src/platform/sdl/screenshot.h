// Saves what the renderer has drawn this frame as a PNG (call before present).
#pragma once

#include <SDL.h>

#include <string>

#include "engine/log.h"

namespace tess::sdl {

// False, with a warning, when the pixels cannot be read or the file written;
// a written file is logged at `written` (a report: the run was asked for it).
bool saveScreenshot(SDL_Renderer* renderer, const std::string& path,
                    LogLevel written = LogLevel::Report);

}  // namespace tess::sdl
