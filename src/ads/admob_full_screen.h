// AdMob's interstitial, rewarded and app-open adapters. Each holds at most one
// loaded ad, loads as soon as it exists, reloads after every close or failed
// show, and retries a failed load: the interstitial and rewarded ones with the
// doubling back-off, the app-open one every 30 s.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ads/ad_scheduler.h"
#include "ads/base_inter.h"
#include "ads/base_open_ad.h"
#include "ads/base_rewarded.h"
#include "ads/sdk/admob_sdk.h"

namespace tess {

// The one ad an adapter holds at most, of its format and unit. The SDK's ad
// object is destroyed before our hold on it goes: on every reload and at the end.
class AdmobAdSlot {
  public:
    AdmobAdSlot(AdmobSdk& sdk, AdmobFormat format, std::string unit);
    ~AdmobAdSlot();
    AdmobAdSlot(const AdmobAdSlot&) = delete;
    AdmobAdSlot& operator=(const AdmobAdSlot&) = delete;

    // Lets go of the held ad and asks for a new one; `done` gets the answer.
    void reload(AdmobLoadCompletion done);
    // Holds a loaded ad in place of the one held before.
    AdmobFullScreenAd& hold(std::unique_ptr<AdmobFullScreenAd> ad);
    AdmobFullScreenAd* held() const { return ad_.get(); }
    const std::string& unit() const { return unit_; }

  private:
    void release();

    AdmobSdk& sdk_;
    AdmobFormat format_;
    std::string unit_;
    std::unique_ptr<AdmobFullScreenAd> ad_;
};

class InterAdmob final : public BaseInter {
  public:
    InterAdmob(AdmobSdk& sdk, AdScheduler& scheduler, std::string id);
    void requestAds() override;
    void showAds() override;
    bool isReady() const override { return _interstitialAd.held() != nullptr; }

  private:
    void onLoadDone(std::unique_ptr<AdmobFullScreenAd> ad, std::optional<AdError> error);
    void subscribe(AdmobFullScreenAd& ad);

    AdScheduler& scheduler_;
    AdmobAdSlot _interstitialAd;
};

class RewardedAdmob final : public BaseRewarded {
  public:
    // A reward reported this long after the close still counts.
    static constexpr float CANCEL_CHECK_DELAY = 0.5f;

    RewardedAdmob(AdmobSdk& sdk, AdScheduler& scheduler, std::string id);
    void requestAds() override;
    void showAds() override;
    bool isReady() const override;

  private:
    void onLoadDone(std::unique_ptr<AdmobFullScreenAd> ad, std::optional<AdError> error);
    void subscribe(AdmobFullScreenAd& ad);

    AdScheduler& scheduler_;
    AdmobAdSlot _rewardedAd;
    bool rewarded = false;
};

class OpenAdAdmob final : public BaseOpenAd {
  public:
    static constexpr float RETRY_DELAY = 30;

    OpenAdAdmob(AdmobSdk& sdk, AdScheduler& scheduler, std::string id);
    void requestAds() override;
    void showAds() override;
    bool canShowAds() const override;

  private:
    void onLoadDone(std::unique_ptr<AdmobFullScreenAd> ad, std::optional<AdError> error);
    void subscribe(AdmobFullScreenAd& ad);

    AdScheduler& scheduler_;
    AdmobAdSlot appOpenAd;
};

}  // namespace tess
