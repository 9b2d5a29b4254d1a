/*
 * Carries browser events to one WebInput and on to the scene. The callbacks are plain functions
 * that find their object through the data pointer given at registration. Pointer positions pass
 * through toWorld, which uses the scene's Camera and the sizes last given to setGeometry, and then
 * reach the gesture tracker or the scene's wheel queue. Keys and focus go straight to the scene's
 * queues. The geometry must follow each change of the canvas or viewport, or points are converted
 * with stale sizes.
 */
#include "platform/web/web_input.h"

#include <emscripten/html5.h>

#include <cstring>

#include "engine/camera.h"
#include "engine/keys.h"

namespace tess::web {
namespace {

// Browsers report a wheel notch as about this many pixels.
constexpr float PIXELS_PER_WHEEL_STEP = 100.0f;

WebInput& inputOf(void* data) {
    return *static_cast<WebInput*>(data);
}

Vec2 pointOf(const EmscriptenMouseEvent& event) {
    return {static_cast<float>(event.targetX), static_cast<float>(event.targetY)};
}

EM_BOOL onMouseDown(int, const EmscriptenMouseEvent* event, void* data) {
    // Button 0 is the main mouse button; the others start no press, though their default action is
    // cancelled too.
    if (event->button == 0) inputOf(data).press(pointOf(*event));
    return EM_TRUE;
}

EM_BOOL onMouseMove(int, const EmscriptenMouseEvent* event, void* data) {
    inputOf(data).move(pointOf(*event));
    return EM_FALSE;
}

EM_BOOL onMouseUp(int, const EmscriptenMouseEvent* event, void* data) {
    if (event->button == 0) inputOf(data).release();
    return EM_FALSE;
}

EM_BOOL onWheel(int, const EmscriptenWheelEvent* event, void* data) {
    // A delta counted in lines or pages is taken as whole steps: 3 lines become 300 pixels and
    // then -3 steps, while a pixel delta of 50 gives -0.5.
    const float pixels = event->deltaMode == DOM_DELTA_PIXEL
                             ? static_cast<float>(event->deltaY)
                             : static_cast<float>(event->deltaY) * PIXELS_PER_WHEEL_STEP;
    // Scrolling down the page moves the contents up, like a wheel turned towards the player.
    inputOf(data).wheel(pointOf(event->mouse), -pixels / PIXELS_PER_WHEEL_STEP);
    // EM_TRUE cancels the browser's default action, so the page does not scroll under the canvas.
    return EM_TRUE;
}

// Touches take over from the browser's own gestures and its emulated mouse.
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    WebInput& input = inputOf(data);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The list also holds fingers that are merely resting on the screen; only the changed ones
        // belong to this event.
        if (!touch.isChanged) continue;
        const Vec2 point{static_cast<float>(touch.targetX), static_cast<float>(touch.targetY)};
        // The first finger down is followed until it lifts. With finger 0 held, the start of
        // finger 1 fails both this test and the identifier test below, and once finger 0 lifts,
        // further moves of finger 1 do nothing.
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && !input.fingerDown) {
            input.fingerDown = true;
            input.finger = touch.identifier;
            input.press(point);
        } else if (input.fingerDown && touch.identifier == input.finger) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                input.move(point);
            } else if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
                input.fingerDown = false;
                input.release();
            }
        }
    }
    return EM_TRUE;
}

// Gives 0 for a key the game does not use. Letters fold to upper case, so "a" and "A" give the
// same code. The test for a one-byte name keeps "Enter" or "F1" from passing as the letters E or
// F.
int engineKey(const char* key) {
    if (std::strcmp(key, "ArrowLeft") == 0) return key::LEFT_ARROW;
    if (std::strcmp(key, "ArrowRight") == 0) return key::RIGHT_ARROW;
    if (std::strcmp(key, "ArrowUp") == 0) return key::UP_ARROW;
    if (std::strcmp(key, "ArrowDown") == 0) return key::DOWN_ARROW;
    if (std::strcmp(key, "Escape") == 0) return key::BACK;
    if (key[0] != 0 && key[1] == 0) {
        const char c = key[0];
        if (c >= 'a' && c <= 'z') return key::letter(static_cast<char>(c - 'a' + 'A'));
        if (c >= 'A' && c <= 'Z') return key::letter(c);
    }
    return 0;
}

EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* event, void* data) {
    const int code = engineKey(event->key);
    // Auto-repeat is dropped, so a held key is queued once; EM_FALSE leaves the event to the
    // browser.
    if (code == 0 || event->repeat) return EM_FALSE;
    inputOf(data).key(code);
    return EM_TRUE;
}

EM_BOOL onFocus(int type, const EmscriptenFocusEvent*, void* data) {
    // Registered for both focus and blur; the event type tells them apart.
    inputOf(data).focus(type == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
}

}  // namespace

// Registers this object's address with the browser, so it must stay in place while the listeners
// exist. The selector is kept as a pointer, not as a copy of its text.
WebInput::WebInput(Scene& scene, const char* canvasSelector)
    : scene_(scene), canvas_(canvasSelector) {
    emscripten_set_mousedown_callback(canvas_, this, EM_TRUE, onMouseDown);
    emscripten_set_mousemove_callback(canvas_, this, EM_TRUE, onMouseMove);
    // A release outside the canvas still ends the press.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouseUp);
    emscripten_set_wheel_callback(canvas_, this, EM_TRUE, onWheel);
    emscripten_set_touchstart_callback(canvas_, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(canvas_, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(canvas_, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(canvas_, this, EM_TRUE, onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKeyDown);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onFocus);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onFocus);
}

WebInput::~WebInput() {
    // The callbacks hold this object's address and must be gone before it is. This call clears
    // every listener registered through html5.h, not just the ones added above.
    emscripten_html5_remove_all_event_listeners();
}

void WebInput::setGeometry(Vec2 shownSize, Vec2 pixelSize, const art::PixelRect& viewport) {
    shownSize_ = shownSize;
    pixelSize_ = pixelSize;
    viewport_ = viewport;
}

// Gives nothing while the scene has no Camera; press, move and wheel then drop their event.
std::optional<Vec2> WebInput::toWorld(Vec2 shownPoint) const {
    const Camera* camera = scene_.instance<Camera>();
    if (!camera) return std::nullopt;
    return art::windowToWorld(*camera, shownPoint, shownSize_, pixelSize_, viewport_);
}

void WebInput::press(Vec2 shownPoint) {
    if (const std::optional<Vec2> world = toWorld(shownPoint)) gestures_.press(scene_, *world);
}

void WebInput::move(Vec2 shownPoint) {
    // The mouse also reports moves with no button down; only a held press can become a drag.
    if (!gestures_.held()) return;
    if (const std::optional<Vec2> world = toWorld(shownPoint)) gestures_.move(scene_, *world);
}

// Needs no position, so it works for a release outside the canvas, and it is passed on whether or
// not a press was held.
void WebInput::release() {
    gestures_.release(scene_);
}

void WebInput::wheel(Vec2 shownPoint, float steps) {
    if (const std::optional<Vec2> world = toWorld(shownPoint)) scene_.queueWheel(*world, steps);
}

void WebInput::key(int code) {
    scene_.queueKey(code);
}

void WebInput::focus(bool focused) {
    scene_.queueFocus(focused);
}

}  // namespace tess::web
