#include "platform/sdl/library_messages.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/log.h"

namespace tess::sdl {
namespace {

// The sound library's error handler, as its C interface declares it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* fmt, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);
// The display-protocol library's log handler: what SDL's probe for a display says.
using WaylandLogHandler = void (*)(const char* fmt, va_list args);
using WaylandSetLogHandler = void (*)(WaylandLogHandler handler);

// SDL's errors stay info: the game says itself what a failure means to the player.
void logSdlMessage(void*, int, SDL_LogPriority priority, const char* message) {
    const std::string line = "sdl: " + std::string(message ? message : "");
    logLine(line, priority >= SDL_LOG_PRIORITY_CRITICAL ? LogLevel::Warning : LogLevel::Info);
}

void logAlsaMessage(const char* file, int line, const char* function, int err, const char* fmt,
                    ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt ? fmt : "", args);
    va_end(args);
    std::string entry = "alsa: " + std::string(text);
    if (function) entry += std::string(" (") + function + ")";
    if (file) entry += std::string(" ") + file + ":" + std::to_string(line);
    if (err) entry += " error " + std::to_string(err);
    logLine(entry);
}

void logWaylandMessage(const char* fmt, va_list args) {
    char text[512];
    std::vsnprintf(text, sizeof text, fmt ? fmt : "", args);
    std::string entry = "wayland: " + std::string(text);
    while (!entry.empty() && entry.back() == '\n') entry.pop_back();
    logLine(entry);
}

// SDL opens these libraries itself, when it looks for a display and a sound
// device; opened here first, the handlers are in place by then, and each
// library stays loaded with its handler. A library the machine lacks has
// nothing to route.
template <class Setter, class Handler>
void routeThrough(const char* library, const char* setterName, Handler handler) {
    void* opened = dlopen(library, RTLD_NOW | RTLD_GLOBAL);
    if (!opened) return;
    if (auto setter = reinterpret_cast<Setter>(dlsym(opened, setterName))) setter(handler);
}

}  // namespace

void routeLibraryMessagesToLog() {
    static const bool routed = [] {
        SDL_LogSetOutputFunction(&logSdlMessage, nullptr);
        routeThrough<AlsaSetErrorHandler>("libasound.so.2", "snd_lib_error_set_handler",
                                          &logAlsaMessage);
        routeThrough<WaylandSetLogHandler>("libwayland-client.so.0", "wl_log_set_handler_client",
                                           &logWaylandMessage);
        return true;
    }();
    (void)routed;
}

}  // namespace tess::sdl
