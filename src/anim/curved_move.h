// Makes a victim object follow an authored curve stretched between it and a
// target. The component's object is laid along the victim-target line; its
// KeyframeMotion moves the child "Container" along the curve, authored over
// `length` units of x, and each frame the victim is put where the scaled
// (and possibly mirrored) curve point "Sample" lies. Placed on scene objects,
// with the KeyframeMotion added first (disabled) so the victim follows the
// clip in the same frame.
#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace tess {

class CurvedMove : public MBehaviour {
  public:
    // Length of the authored curve along its x axis (scene setting).
    float length = 1;

    // Set before the component starts: the stretch is measured then.
    void setTarget(GameObject* victim, GameObject* target);
    // Mirrors the curve across the victim-target line.
    void setFlip(bool flip) { flip_ = flip ? -1.0f : 1.0f; }
    // Playback speed of the curve's motion clip.
    void setSpeed(float speed);
    // Starts the curve's motion clip.
    void startMove();

    float scale() const { return scale_; }

    void start() override;
    void update(float dt) override;

  private:
    ObjectRef victim_;
    ObjectRef target_;
    float scale_ = 1;
    float flip_ = 1;
};

}  // namespace tess
