// The AppLovin MAX SDK as the adapters use it: an initialise step that tells
// its listeners when done, ads held by the SDK and keyed by unit, and
// notifications per format for every unit of it. Notifications reach the
// adapters on the main thread.
#pragma once

#include <functional>
#include <string>

#include "ads/sdk/ad_sdk_types.h"
#include "engine/drawables.h"

namespace tess {

enum class MaxFormat { Interstitial, Rewarded, AppOpen };

struct MaxFullScreenListeners {
    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onLoadFailed;
    std::function<void()> onDisplayed;
    std::function<void()> onClicked;
    std::function<void()> onRevenuePaid;
    std::function<void()> onHidden;
    std::function<void(const AdError&)> onDisplayFailed;
    std::function<void()> onReceivedReward;  // rewarded only
};

struct MaxBannerListeners {
    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onLoadFailed;
    std::function<void()> onClicked;
    std::function<void()> onRevenuePaid;
    std::function<void()> onExpanded;
    std::function<void()> onCollapsed;
};

enum class MaxBannerPosition { TopCentre, BottomCentre };

class MaxSdk {
  public:
    virtual ~MaxSdk() = default;

    virtual void addInitializedListener(std::function<void()> listener) = 0;
    virtual void setSdkKey(const std::string& key) = 0;
    virtual void initializeSdk() = 0;

    virtual void addListeners(MaxFormat format, MaxFullScreenListeners listeners) = 0;
    virtual void loadAd(MaxFormat format, const std::string& unit) = 0;
    virtual bool isReady(MaxFormat format, const std::string& unit) const = 0;
    virtual void showAd(MaxFormat format, const std::string& unit) = 0;

    virtual void addBannerListeners(MaxBannerListeners listeners) = 0;
    // The SDK loads a banner as soon as it is created.
    virtual void createBanner(const std::string& unit, MaxBannerPosition position) = 0;
    virtual void setBannerBackgroundColor(const std::string& unit, Color color) = 0;
    virtual void loadBanner(const std::string& unit) = 0;
    virtual void showBanner(const std::string& unit) = 0;
    virtual void hideBanner(const std::string& unit) = 0;
};

}  // namespace tess
