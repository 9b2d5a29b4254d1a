// The interstitial of one ad network. An adapter keeps at most one loaded ad,
// loads as soon as it exists and reloads by itself after every show or failure.
#pragma once

#include "ads/reload_backoff.h"

namespace tess {

class BaseInter : public ReloadBackoff {
  public:
    virtual void requestAds() = 0;
    // Called only after isReady() answered true.
    virtual void showAds() = 0;
    virtual bool isReady() const = 0;
};

}  // namespace tess
