// Small builders for screens and popups laid out in canvas units: child
// objects, pictures, texts, buttons with the press animation and click sound
// every button has, and the frame every popup sits in.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/drawables.h"
#include "engine/game_object.h"
#include "engine/object_ref.h"
#include "engine/vec.h"

namespace tess::widgets {

// Drawing layers around the play screen's HUD (10) and gold bar (30): the
// background under everything, the home screen beside the HUD, the level map
// over both and under the popups it opens, popups under the gold bar, short
// notices over both, flying coins over them, and the loading screen on top.
inline constexpr int32_t BACKGROUND_SORTING_LAYER = -10;
inline constexpr int32_t HOME_SORTING_LAYER = 10;
inline constexpr int32_t MAP_SORTING_LAYER = 15;
inline constexpr int32_t POPUP_SORTING_LAYER = 20;
inline constexpr int32_t NOTICE_SORTING_LAYER = 33;
inline constexpr int32_t COIN_SORTING_LAYER = 35;
inline constexpr int32_t LOADING_SORTING_LAYER = 40;

// The portrait canvas, and a shade that covers it on any window shape.
inline constexpr Vec2 CANVAS_SIZE{1080, 1920};
inline constexpr Vec2 SHADE_SIZE{3000, 4000};

GameObject& addChild(GameObject& parent, std::string name, Vec3 position);
Image& addImage(GameObject& object, std::string sprite, Vec2 size, int32_t layer,
                int32_t order = 0);
TextLabel& addText(GameObject& object, std::string text, float fontSize, Vec2 size, int32_t layer,
                   int32_t order = 0);

struct ButtonLook {
    std::string name;
    Vec3 position;
    std::string sprite;
    Vec2 size;
    std::string label;  // none: a picture only
    int32_t layer = 0;
    int32_t order = 0;
    bool negative = false;  // closes or cancels: clicks with "exit_popup"
};

// A button that swells while pressed; its picture is the object's Image and
// its label the "Label" child.
GameObject& addButton(GameObject& parent, const ButtonLook& look, std::function<void()> onClick);

// A click handler that calls a component's method while the component lives.
template <class T, class Method>
std::function<void()> callOn(T& component, Method method) {
    const ComponentRef<T> target(&component);
    return [target, method] {
        if (T* live = target.get()) (live->*method)();
    };
}

// Every popup: a shade that dims the screen and takes the taps meant for what
// lies below, a panel, and a title on it. Children added to the panel draw
// over it when given PANEL_CONTENT_ORDER.
struct PopupFrame {
    GameObject* panel = nullptr;
    TextLabel* title = nullptr;
};
inline constexpr int32_t PANEL_CONTENT_ORDER = 3;
// Brown reads on the cream panel where white would fade.
inline constexpr Color PANEL_TEXT_COLOR{0.45f, 0.28f, 0.12f, 1};
PopupFrame addPopupFrame(GameObject& root, std::string title, Vec2 panelSize);

// A button on a popup's panel.
GameObject& addPanelButton(GameObject& panel, std::string name, Vec3 position, std::string label,
                           std::function<void()> onClick, bool negative = false);
// The round close button at the panel's top-right corner.
GameObject& addCloseButton(GameObject& panel, Vec2 panelSize, std::function<void()> onClick);

}  // namespace tess::widgets
