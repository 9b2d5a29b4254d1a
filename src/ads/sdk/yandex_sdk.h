// The Yandex Mobile Ads SDK as the adapters use it: a loader per format that
// reports loaded or failed, held ads that report shown, dismissed and failed
// to show, and banner objects that load once each. No initialise step.
// Notifications reach the adapters on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/sdk/ad_sdk_types.h"

namespace tess {

enum class YandexFormat { Interstitial, Rewarded, AppOpen };

class YandexFullScreenAd {
  public:
    virtual ~YandexFullScreenAd() = default;

    std::function<void()> onClicked;
    std::function<void()> onShown;
    std::function<void(const AdError&)> onFailedToShow;
    std::function<void()> onImpression;
    std::function<void()> onDismissed;
    std::function<void()> onRewarded;  // rewarded only

    virtual void show() = 0;
    virtual void destroy() = 0;
};

class YandexAdLoader {
  public:
    virtual ~YandexAdLoader() = default;

    std::function<void(std::unique_ptr<YandexFullScreenAd>)> onAdLoaded;
    std::function<void(const AdError&)> onAdFailedToLoad;

    virtual void loadAd(const std::string& unit) = 0;
};

class YandexBanner {
  public:
    virtual ~YandexBanner() = default;

    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onFailedToLoad;
    std::function<void()> onReturnedToApplication;
    std::function<void()> onLeftApplication;
    std::function<void()> onClicked;
    std::function<void()> onImpression;

    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
};

class YandexSdk {
  public:
    virtual ~YandexSdk() = default;
    virtual std::unique_ptr<YandexAdLoader> createLoader(YandexFormat format) = 0;
    // Fixed size, at the bottom centre of the screen.
    virtual std::unique_ptr<YandexBanner> createBanner(const std::string& unit, int width,
                                                       int height) = 0;
};

}  // namespace tess
