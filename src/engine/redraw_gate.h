// Decides frame by frame whether a back end draws: only when the scene looks
// different from the frame it last drew, or when that picture was lost (a
// window exposed or resized). Game time goes on either way: the scene is
// stepped every frame, only the drawing is skipped.
#pragma once

#include "engine/scene.h"

namespace tess {

class RedrawGate {
  public:
    // True when this frame must be drawn; the caller then draws it.
    bool shouldDraw(const Scene& scene) {
        const LookMark now = scene.lookMark();
        if (hasDrawn_ && drawn_ == now) return false;
        drawn_ = now;
        hasDrawn_ = true;
        return true;
    }
    // The next frame is drawn whatever the scene shows.
    void invalidate() { hasDrawn_ = false; }

  private:
    LookMark drawn_;
    bool hasDrawn_ = false;
};

}  // namespace tess
