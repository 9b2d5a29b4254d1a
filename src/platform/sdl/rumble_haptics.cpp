/*
 * Opens haptic devices in index order until one accepts rumble, then holds it open and plays the
 * same brief pulse on it for every tap.
 */
#include "platform/sdl/rumble_haptics.h"

#include <SDL.h>

#include "engine/log.h"

namespace tess::sdl {
namespace {

constexpr float SOFT_STRENGTH = 0.3f;
constexpr Uint32 SOFT_MILLISECONDS = 25;

}  // namespace

std::shared_ptr<RumbleHaptics> RumbleHaptics::open() {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_HAPTIC) != 0) return nullptr;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        HapticPtr device(SDL_HapticOpen(i));
        // SDL needs SDL_HapticRumbleInit to succeed before softImpact can play, so a device that
        // fails here is passed over.
        if (device && SDL_HapticRumbleSupported(device.get()) == SDL_TRUE &&
            SDL_HapticRumbleInit(device.get()) == 0) {
            logLine(std::string("haptics: rumble on ") + SDL_HapticName(i));
            return std::shared_ptr<RumbleHaptics>(new RumbleHaptics(std::move(device)));
        }
    }
    return nullptr;
}

void RumbleHaptics::softImpact() {
    SDL_HapticRumblePlay(device_.get(), SOFT_STRENGTH, SOFT_MILLISECONDS);
}

}  // namespace tess::sdl
