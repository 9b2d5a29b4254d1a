// Turns SDL events into the scene's input: a mouse or finger press, its moves
// and its release become the scene's pointer events at their world points (a
// tap, or a drag over a scroll view), with a pointer-down on the button under
// the press until it is released or dragged away; the mouse wheel scrolls what
// is under the mouse; keys reach the components that read them (Escape as the
// back button); focus changes become the application's focus events. Being
// away (minimised, hidden) is the game loop's to see, from the window.
#pragma once

#include <SDL.h>

#include <optional>

#include "art/screen_layout.h"
#include "engine/object_ref.h"
#include "engine/scene.h"
#include "platform/shared/pointer_gestures.h"

namespace tess::sdl {

// Where the picture is, for turning pointer positions into world points.
struct ScreenGeometry {
    Vec2 windowSize;
    Vec2 outputSize;
    art::PixelRect viewport;
};

// An SDL key as the engine's key code; 0 for keys the game does not read.
int engineKey(SDL_Keycode key);
// F11, or Enter with Alt held.
bool togglesFullscreen(const SDL_KeyboardEvent& key);

class InputMapper {
  public:
    // What the event asks of the window rather than the scene.
    enum class Request { None, Quit, ToggleFullscreen };
    Request handle(const SDL_Event& event, Scene& scene, const ScreenGeometry& screen);

  private:
    // None when the scene has no camera yet.
    std::optional<Vec2> toWorld(const Scene& scene, Vec2 windowPoint,
                                const ScreenGeometry& screen) const;
    void press(Scene& scene, Vec2 windowPoint, const ScreenGeometry& screen);
    void move(Scene& scene, Vec2 windowPoint, const ScreenGeometry& screen);
    void release(Scene& scene);

    platform::PointerGestures gestures_;
    Vec2 mouseAt_{};  // window point of the mouse, for the wheel
};

}  // namespace tess::sdl
