/*
 * Sorts each SDL event into a pointer gesture, a queued scene event or a request returned to the
 * caller. Pointer positions pass through the scene's camera before they reach the gestures or the
 * wheel queue, so without a camera they are dropped. The state kept between events is the gesture
 * in progress and the mouse's last position.
 */
#include "platform/sdl/input_mapper.h"

#include "engine/camera.h"
#include "engine/keys.h"

namespace tess::sdl {

int engineKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT:
            return key::LEFT_ARROW;
        case SDLK_RIGHT:
            return key::RIGHT_ARROW;
        case SDLK_UP:
            return key::UP_ARROW;
        case SDLK_DOWN:
            return key::DOWN_ARROW;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return key::BACK;
        default:
            break;
    }
    // SDL's letter codes are the lowercase ASCII ones, in a row, so SDLK_c is 2 past SDLK_a and
    // becomes 'A' + 2, 'C'.
    if (key >= SDLK_a && key <= SDLK_z) return key::letter(static_cast<char>('A' + (key - SDLK_a)));
    return 0;
}

bool togglesFullscreen(const SDL_KeyboardEvent& key) {
    if (key.keysym.sym == SDLK_F11) return true;
    const bool enter = key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER;
    // KMOD_ALT holds the bits of both Alt keys, so either one will do.
    return enter && (key.keysym.mod & KMOD_ALT) != 0;
}

InputMapper::Request InputMapper::handle(const SDL_Event& event, Scene& scene,
                                         const ScreenGeometry& screen) {
    switch (event.type) {
        case SDL_QUIT:
            return Request::Quit;
        // Touches also arrive as mouse events; taking both would press twice.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                press(scene,
                      {static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                      screen);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                // Kept even when no button is held, because the wheel case below aims at this
                // position.
                mouseAt_ = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
                move(scene, mouseAt_, screen);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                release(scene);
            }
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                // A flipped wheel reports its steps with the sign reversed, so 0.5 becomes -0.5
                // here. preciseY keeps the fractions of a step that smooth wheels and touchpads
                // send.
                const float steps =
                    event.wheel.preciseY *
                    (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
                if (const std::optional<Vec2> world = toWorld(scene, mouseAt_, screen)) {
                    scene.queueWheel(*world, steps);
                }
            }
            break;
        case SDL_FINGERDOWN:
            // SDL gives finger positions as shares of the window, 0 to 1, while the mouse comes in
            // window points. Scaling by the window size brings both to the same units: 0.5 across
            // a window 540 wide is 270.
            press(scene,
                  {event.tfinger.x * screen.windowSize.x, event.tfinger.y * screen.windowSize.y},
                  screen);
            break;
        case SDL_FINGERMOTION:
            move(scene,
                 {event.tfinger.x * screen.windowSize.x, event.tfinger.y * screen.windowSize.y},
                 screen);
            break;
        case SDL_FINGERUP:
            release(scene);
            break;
        case SDL_KEYDOWN:
            // Asked before the key is mapped, so a fullscreen shortcut never reaches the scene as
            // a key. Its repeats are swallowed too, or holding F11 would flip the window back and
            // forth.
            if (togglesFullscreen(event.key)) {
                return event.key.repeat ? Request::None : Request::ToggleFullscreen;
            }
            // A held key is queued once, on its first press; a code of 0 means the key has no
            // mapping and is not queued.
            if (const int code = engineKey(event.key.keysym.sym); code != 0 && !event.key.repeat) {
                scene.queueKey(code);
            }
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    scene.queueFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    scene.queueFocus(false);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return Request::None;
}

// The camera is looked up for each call, so the point always follows the scene passed in.
std::optional<Vec2> InputMapper::toWorld(const Scene& scene, Vec2 windowPoint,
                                         const ScreenGeometry& screen) const {
    const Camera* camera = scene.instance<Camera>();
    if (!camera) return std::nullopt;
    return art::windowToWorld(*camera, windowPoint, screen.windowSize, screen.outputSize,
                              screen.viewport);
}

void InputMapper::press(Scene& scene, Vec2 windowPoint, const ScreenGeometry& screen) {
    if (const std::optional<Vec2> world = toWorld(scene, windowPoint, screen)) {
        gestures_.press(scene, *world);
    }
}

// Mouse motion with nothing pressed stops here, before the camera lookup.
void InputMapper::move(Scene& scene, Vec2 windowPoint, const ScreenGeometry& screen) {
    if (!gestures_.held()) return;
    if (const std::optional<Vec2> world = toWorld(scene, windowPoint, screen)) {
        gestures_.move(scene, *world);
    }
}

// Needs no point, so a press can end even when the scene has no camera at that moment.
void InputMapper::release(Scene& scene) {
    gestures_.release(scene);
}

}  // namespace tess::sdl
