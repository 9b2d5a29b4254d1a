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

class InterAdmob final : public BaseInter {
  public:
    InterAdmob(AdmobSdk& sdk, AdScheduler& scheduler, std::string id);
    ~InterAdmob() override;
    void requestAds() override;
    void showAds() override;
    bool isReady() const override { return _interstitialAd != nullptr; }

  private:
    void onLoadDone(std::unique_ptr<AdmobFullScreenAd> ad, std::optional<AdError> error);
    void subscribe(AdmobFullScreenAd& ad);
    void release();

    AdmobSdk& sdk_;
    AdScheduler& scheduler_;
    std::string id;
    std::unique_ptr<AdmobFullScreenAd> _interstitialAd;
};

class RewardedAdmob final : public BaseRewarded {
  public:
    // A reward reported this long after the close still counts.
    static constexpr float CANCEL_CHECK_DELAY = 0.5f;

    RewardedAdmob(AdmobSdk& sdk, AdScheduler& scheduler, std::string id);
    ~RewardedAdmob() override;
    void requestAds() override;
    void showAds() override;
    bool isReady() const override;

  private:
    void onLoadDone(std::unique_ptr<AdmobFullScreenAd> ad, std::optional<AdError> error);
    void subscribe(AdmobFullScreenAd& ad);
    void release();

    AdmobSdk& sdk_;
    AdScheduler& scheduler_;
    std::string id;
    std::unique_ptr<AdmobFullScreenAd> _rewardedAd;
    bool rewarded = false;
};

class OpenAdAdmob final : public BaseOpenAd {
  public:
    static constexpr float RETRY_DELAY = 30;

    OpenAdAdmob(AdmobSdk& sdk, AdScheduler& scheduler, std::string id);
    ~OpenAdAdmob() override;
    void requestAds() override;
    void showAds() override;
    bool canShowAds() const override;

  private:
    void onLoadDone(std::unique_ptr<AdmobFullScreenAd> ad, std::optional<AdError> error);
    void subscribe(AdmobFullScreenAd& ad);
    void release();

    AdmobSdk& sdk_;
    AdScheduler& scheduler_;
    std::string id;
    std::unique_ptr<AdmobFullScreenAd> appOpenAd;
};

}  // namespace tess
