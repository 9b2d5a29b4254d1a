// The Google AdMob SDK as the adapters use it: loads that finish with a
// completion, held ad objects that report full-screen content opening and
// closing, a reward callback given to the show, a banner view that loads
// requests with extras, and a native ad loader. Notifications reach the
// adapters on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/sdk/ad_sdk_types.h"

namespace tess {

class GameObject;

enum class AdmobFormat { Interstitial, Rewarded, AppOpen };

// A loaded interstitial, rewarded or app-open ad; it shows once.
class AdmobFullScreenAd {
  public:
    virtual ~AdmobFullScreenAd() = default;

    std::function<void(int64_t value, const std::string& currency)> onPaid;
    std::function<void()> onImpression;
    std::function<void()> onClicked;
    std::function<void()> onOpened;
    std::function<void()> onClosed;
    std::function<void(const AdError&)> onFailedToOpen;

    virtual bool canShowAd() const = 0;
    virtual std::string responseInfo() const = 0;
    // `onUserEarnedReward` matters for rewarded ads only.
    virtual void show(std::function<void()> onUserEarnedReward) = 0;
    virtual void destroy() = 0;
};

// Exactly one of the two is set.
using AdmobLoadCompletion =
    std::function<void(std::unique_ptr<AdmobFullScreenAd> ad, std::optional<AdError> error)>;

class AdmobBannerView {
  public:
    virtual ~AdmobBannerView() = default;

    std::function<void(const std::string& response)> onLoaded;
    std::function<void(const AdError&)> onFailedToLoad;
    std::function<void(int64_t value, const std::string& currency)> onPaid;
    std::function<void()> onImpression;
    std::function<void()> onClicked;
    std::function<void()> onOpened;
    std::function<void()> onClosed;

    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
};

class AdmobNativeAd {
  public:
    virtual ~AdmobNativeAd() = default;
    virtual std::string headline() const = 0;
    virtual std::string body() const = 0;
    virtual std::string callToAction() const = 0;
    virtual std::optional<AdTexture> iconTexture() const = 0;
    virtual std::vector<std::optional<AdTexture>> imageTextures() const = 0;
    virtual std::optional<AdTexture> adChoicesLogoTexture() const = 0;
    // Taps on a registered object count as clicks on the ad; false on failure.
    virtual bool registerAdChoicesLogo(const GameObject& object) = 0;
    virtual bool registerHeadline(const GameObject& object) = 0;
    virtual bool registerBody(const GameObject& object) = 0;
    virtual bool registerIconImage(const GameObject& object) = 0;
    virtual bool registerCallToAction(const GameObject& object) = 0;
};

class AdmobSdk {
  public:
    virtual ~AdmobSdk() = default;
    virtual void initialize() = 0;
    virtual void load(AdmobFormat format, const std::string& unit, const AdRequest& request,
                      AdmobLoadCompletion completion) = 0;
    virtual std::unique_ptr<AdmobBannerView> createBannerView(const std::string& unit,
                                                              bool bottom) = 0;
    virtual void loadNative(const std::string& unit, const AdRequest& request,
                            std::function<void(std::unique_ptr<AdmobNativeAd>)> onLoaded,
                            std::function<void(const AdError&)> onFailedToLoad) = 0;
};

}  // namespace tess
