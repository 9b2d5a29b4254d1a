/*
 * Starts SDL's events and timer first and gives up if they fail; video, text and PNG support
 * follow one by one, where a failure is only logged and the run goes on. Each success sets a flag,
 * and the destructor closes by those flags, so nothing is shut down that never started.
 */
#include "platform/sdl/sdl_runtime.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

#include "engine/log.h"
#include "platform/sdl/library_messages.h"

namespace tess::sdl {

SdlRuntime::SdlRuntime(bool wantVideo) {
    routeLibraryMessagesToLog();
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        logWarning(std::string("sdl: cannot start: ") + SDL_GetError());
        return;
    }
    if (wantVideo) {
        video_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!video_)
            logWarning(std::string("sdl: no display (") + SDL_GetError() + "), drawing off-screen");
    }
    ttf_ = TTF_Init() == 0;
    if (!ttf_) logWarning(std::string("sdl: text off: ") + TTF_GetError());
    image_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!image_) logWarning(std::string("sdl: no PNG support: ") + IMG_GetError());
    ok_ = true;
}

SdlRuntime::~SdlRuntime() {
    if (image_) IMG_Quit();
    if (ttf_) TTF_Quit();
    // SDL_Quit also closes the video subsystem, so video_ needs no step of its own.
    if (ok_) SDL_Quit();
}

}  // namespace tess::sdl
