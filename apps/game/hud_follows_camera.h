// Keeps a heads-up display root covering the screen whatever the camera's
// size: the play screen is laid out for a camera of the design height, and
// boards with more columns widen the camera. Until the screens carry a
// screen-space canvas of their own, the desktop game puts this on the HUD roots.
#pragma once

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/object_ref.h"

namespace tess::app {

class HudFollowsCamera : public Component {
  public:
    // Half the canvas height in world units at the canvas's own scale.
    static constexpr float DESIGN_HALF_HEIGHT = 9.6f;

    ComponentRef<Camera> camera;
    float canvasToWorld = 0.01f;

    void start() override { follow(); }
    void update(float) override { follow(); }

  private:
    void follow();
};

}  // namespace tess::app
