// Turns SDL events into the scene's input: a mouse or finger press becomes a
// tap at its world point and a pointer-down on the button under it (released
// with the pointer); keys reach the components that read them; focus and
// minimising become the application's focus and pause events.
#pragma once

#include <SDL.h>

#include "engine/object_ref.h"
#include "engine/scene.h"
#include "platform/sdl/screen_layout.h"

namespace tess::sdl {

// Where the picture is, for turning pointer positions into world points.
struct ScreenGeometry {
    Vec2 windowSize;
    Vec2 outputSize;
    PixelRect viewport;
};

// An SDL key as the engine's key code; 0 for keys the game does not read.
int engineKey(SDL_Keycode key);

class InputMapper {
  public:
    // False when the player asked to close the game.
    bool handle(const SDL_Event& event, Scene& scene, const ScreenGeometry& screen);

  private:
    void press(Scene& scene, Vec2 windowPoint, const ScreenGeometry& screen);
    void release();

    ObjectRef pressedButton_;
};

}  // namespace tess::sdl
