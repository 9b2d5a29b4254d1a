// One pointer (a mouse button or a finger) turned into the scene's presses,
// drags and releases, and the press state of the button under it: what every
// back end does with its own pointer events, once they are world points.
#pragma once

#include "engine/object_ref.h"
#include "engine/scene.h"
#include "engine/vec.h"

namespace tess::platform {

class PointerGestures {
  public:
    void press(Scene& scene, Vec2 world);
    void move(Scene& scene, Vec2 world);
    void release(Scene& scene);
    bool held() const { return held_; }

  private:
    void releaseButton();

    ObjectRef pressedButton_;
    bool held_ = false;
    Vec2 pressedAt_{};
};

}  // namespace tess::platform
