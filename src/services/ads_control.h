// What the start-up chain and the native bridge tell the ad manager: the
// network of each format from remote configuration, the player's answer to
// the consent form, the end of the set-up and the rewarded video's outcome.
// The ad manager implements it and registers itself under it.
#pragma once

#include <cstdint>

#include "engine/component.h"

namespace tess {

class AdsControl : public MBehaviour {
  public:
    // Network code per format.
    virtual void setBannerType(int32_t type) = 0;
    virtual void setInterType(int32_t type) = 0;
    virtual void setRewardType(int32_t type) = 0;
    virtual void setAOAType(int32_t type) = 0;
    virtual void setAdsRefused(bool refused) = 0;
    virtual void finishSetupType() = 0;
    virtual void onRewardedVideo() = 0;
    virtual void onCanceledRewardVideo() = 0;
};

}  // namespace tess
