// The soft haptic tap as a short rumble on the first device that can rumble;
// with none, `open` gives none and taps do nothing.
#pragma once

#include <memory>

#include "engine/haptics.h"
#include "platform/sdl/sdl_handles.h"

namespace tess::sdl {

class RumbleHaptics final : public Haptics {
  public:
    static std::shared_ptr<RumbleHaptics> open();
    void softImpact() override;

  private:
    explicit RumbleHaptics(HapticPtr device) : device_(std::move(device)) {}
    HapticPtr device_;
};

}  // namespace tess::sdl
