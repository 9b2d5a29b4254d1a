// Keys the desktop reads for itself: Escape as the back button, and the
// fullscreen toggle, which plain Enter (a player confirming) must not hit.
#include "platform/sdl/input_mapper.h"

#include <gtest/gtest.h>

#include "engine/keys.h"

namespace tess::sdl {
namespace {

SDL_KeyboardEvent keyDown(SDL_Keycode key, Uint16 mod) {
    SDL_KeyboardEvent event{};
    event.type = SDL_KEYDOWN;
    event.keysym.sym = key;
    event.keysym.mod = mod;
    return event;
}

TEST(DesktopKeys, EscapeIsTheBackButton) {
    EXPECT_EQ(engineKey(SDLK_ESCAPE), key::BACK);
    EXPECT_EQ(engineKey(SDLK_AC_BACK), key::BACK);
}

TEST(DesktopKeys, F11AndAltEnterToggleFullscreenAndNothingElseDoes) {
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        bool toggles;
    };
    for (const Case& c : {Case{SDLK_F11, KMOD_NONE, true}, Case{SDLK_RETURN, KMOD_LALT, true},
                          Case{SDLK_RETURN, KMOD_RALT, true}, Case{SDLK_KP_ENTER, KMOD_LALT, true},
                          Case{SDLK_RETURN, KMOD_NONE, false}, Case{SDLK_RETURN, KMOD_LCTRL, false},
                          Case{SDLK_F10, KMOD_NONE, false}, Case{SDLK_ESCAPE, KMOD_LALT, false}}) {
        EXPECT_EQ(togglesFullscreen(keyDown(c.key, c.mod)), c.toggles)
            << SDL_GetKeyName(c.key) << " with modifiers " << c.mod;
    }
}

}  // namespace
}  // namespace tess::sdl
