#include "platform/sdl/input_mapper.h"

#include "engine/camera.h"
#include "engine/keys.h"
#include "ui/m_button.h"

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
        default:
            break;
    }
    if (key >= SDLK_a && key <= SDLK_z) return key::letter(static_cast<char>('A' + (key - SDLK_a)));
    return 0;
}

bool InputMapper::handle(const SDL_Event& event, Scene& scene, const ScreenGeometry& screen) {
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as fingers; taking both would tap twice.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                press(scene,
                      {static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                      screen);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                release();
            }
            break;
        case SDL_FINGERDOWN:
            press(scene,
                  {event.tfinger.x * screen.windowSize.x, event.tfinger.y * screen.windowSize.y},
                  screen);
            break;
        case SDL_FINGERUP:
            release();
            break;
        case SDL_KEYDOWN:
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
                case SDL_WINDOWEVENT_MINIMIZED:
                    scene.queuePause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    scene.queuePause(false);
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            scene.queuePause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            scene.queuePause(false);
            break;
        default:
            break;
    }
    return true;
}

void InputMapper::press(Scene& scene, Vec2 windowPoint, const ScreenGeometry& screen) {
    const Camera* camera = scene.instance<Camera>();
    if (!camera) return;
    const Vec2 world =
        windowToWorld(*camera, windowPoint, screen.windowSize, screen.outputSize, screen.viewport);
    scene.queueTap(world);
    release();
    GameObject* hit = scene.hitTest(world);
    if (MButton* button = hit ? hit->getComponent<MButton>() : nullptr) {
        pressedButton_ = ObjectRef(hit);
        button->onPointerDown();
    }
}

void InputMapper::release() {
    GameObject* held = pressedButton_.get();
    pressedButton_ = ObjectRef{};
    if (MButton* button = held ? held->getComponent<MButton>() : nullptr) button->onPointerUp();
}

}  // namespace tess::sdl
