/*
 * Passes one pointer's presses, moves and releases to the scene's queue, and tells the button
 * under the press directly, without waiting for the queue. held_ keeps the queued events paired: a
 * move or release with no press before it is not queued.
 */
#include "platform/shared/pointer_gestures.h"

#include "engine/game_object.h"
#include "engine/press_feedback.h"

namespace tess::platform {

void PointerGestures::press(Scene& scene, Vec2 world) {
    // A second press without a release ends the first, so downs and ups alternate for the scene.
    if (held_) scene.queuePointerUp();
    scene.queuePointerDown(world);
    held_ = true;
    pressedAt_ = world;
    releaseButton();
    GameObject* hit = scene.hitTest(world);
    if (PressFeedback* feedback = hit ? hit->getComponent<PressFeedback>() : nullptr) {
        pressedButton_ = ObjectRef(hit);
        feedback->onPointerDown();
    }
}

void PointerGestures::move(Scene& scene, Vec2 world) {
    if (!held_) return;
    scene.queuePointerMove(world);
    // A drag clicks nothing, so the button under the press lets go.
    if (Scene::isDrag(pressedAt_, world)) releaseButton();
}

void PointerGestures::release(Scene& scene) {
    if (held_) scene.queuePointerUp();
    held_ = false;
    releaseButton();
}

void PointerGestures::releaseButton() {
    GameObject* held = pressedButton_.get();
    pressedButton_ = ObjectRef{};
    if (PressFeedback* feedback = held ? held->getComponent<PressFeedback>() : nullptr)
        feedback->onPointerUp();
}

}  // namespace tess::platform
