// The banner of one ad network, as the ad manager drives it.
#pragma once

namespace tess {

class BaseBanner {
  public:
    virtual ~BaseBanner() = default;
    virtual void requestAds() = 0;
    // A new ad that opens collapsible.
    virtual void requestCollapse() = 0;
    virtual void showAds() = 0;
    virtual void hideAds() = 0;
};

}  // namespace tess
