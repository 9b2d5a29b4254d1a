// The soft haptic tap as a short vibration, where the browser can vibrate (a
// phone's); elsewhere a tap does nothing. The vibration setting is the audio
// manager's to honour: switched off, no tap reaches here.
#pragma once

#include <memory>

#include "engine/haptics.h"

namespace tess::web {

class WebHaptics final : public Haptics {
  public:
    // None when the browser has no vibration.
    static std::shared_ptr<WebHaptics> open();
    void softImpact() override;
};

}  // namespace tess::web
