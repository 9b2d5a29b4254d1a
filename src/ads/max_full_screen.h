// MAX's interstitial, rewarded and app-open adapters. The SDK holds the ads,
// keyed by unit; each adapter listens to its whole format and loads once the
// SDK reports itself initialised.
#pragma once

#include <string>

#include "ads/ad_scheduler.h"
#include "ads/base_inter.h"
#include "ads/base_open_ad.h"
#include "ads/base_rewarded.h"
#include "ads/sdk/max_sdk.h"

namespace tess {

class InterMax final : public BaseInter {
  public:
    InterMax(MaxSdk& sdk, AdScheduler& scheduler, std::string id);
    void requestAds() override;
    void showAds() override;
    bool isReady() const override;

  private:
    MaxSdk& sdk_;
    AdScheduler& scheduler_;
    std::string id;
};

class RewardedMax final : public BaseRewarded {
  public:
    static constexpr float CANCEL_CHECK_DELAY = 0.5f;

    RewardedMax(MaxSdk& sdk, AdScheduler& scheduler, std::string id);
    void requestAds() override;
    void showAds() override;
    bool isReady() const override;

  private:
    MaxSdk& sdk_;
    AdScheduler& scheduler_;
    std::string id;
    bool rewarded = false;
};

class OpenAdMax final : public BaseOpenAd {
  public:
    static constexpr float RETRY_DELAY = 30;

    OpenAdMax(MaxSdk& sdk, AdScheduler& scheduler, std::string id);
    void requestAds() override;
    void showAds() override;
    bool canShowAds() const override;

  private:
    MaxSdk& sdk_;
    AdScheduler& scheduler_;
    std::string id;
};

}  // namespace tess
