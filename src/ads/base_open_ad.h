// The app-open ad of one ad network. It has no back-off: its adapters retry a
// failed load after a fixed delay.
#pragma once

namespace tess {

class BaseOpenAd {
  public:
    virtual ~BaseOpenAd() = default;
    virtual void requestAds() = 0;
    // Called only after canShowAds() answered true.
    virtual void showAds() = 0;
    virtual bool canShowAds() const = 0;
};

}  // namespace tess
