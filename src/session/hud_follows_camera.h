// Keeps a canvas root (the screens, the popups) covering the screen whatever
// the camera's size: the canvas is laid out for a camera of the design
// height, and boards with more columns widen the camera.
#pragma once

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/object_ref.h"

namespace tess::app {

class HudFollowsCamera : public Component {
  public:
    ComponentRef<Camera> camera;
    float canvasToWorld = 0.01f;
    // The camera size at which the canvas fits the screen at its own scale.
    float designHalfHeight = 9.6f;

    void start() override { follow(); }
    void update(float) override { follow(); }

  private:
    void follow();
};

}  // namespace tess::app
