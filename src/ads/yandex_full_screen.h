// Yandex's interstitial, rewarded and app-open adapters. Each has one loader
// for the run and holds at most one loaded ad; a reload destroys the held ad
// first, so the adapter answers not ready until the next load completes.
#pragma once

#include <memory>
#include <string>

#include "ads/ad_scheduler.h"
#include "ads/base_inter.h"
#include "ads/base_open_ad.h"
#include "ads/base_rewarded.h"
#include "ads/sdk/yandex_sdk.h"

namespace tess {

class InterYandex final : public BaseInter {
  public:
    InterYandex(YandexSdk& sdk, AdScheduler& scheduler, std::string id);
    ~InterYandex() override;
    void requestAds() override;
    void showAds() override;
    bool isReady() const override { return interstitial != nullptr; }

  private:
    void release();

    AdScheduler& scheduler_;
    std::string id;
    std::unique_ptr<YandexAdLoader> interstitialAdLoader;
    std::unique_ptr<YandexFullScreenAd> interstitial;
};

class RewardedYandex final : public BaseRewarded {
  public:
    static constexpr float CANCEL_CHECK_DELAY = 0.5f;

    RewardedYandex(YandexSdk& sdk, AdScheduler& scheduler, std::string id);
    ~RewardedYandex() override;
    void requestAds() override;
    void showAds() override;
    bool isReady() const override { return rewardedAd != nullptr; }

  private:
    void release();

    AdScheduler& scheduler_;
    std::string id;
    std::unique_ptr<YandexAdLoader> rewardedAdLoader;
    std::unique_ptr<YandexFullScreenAd> rewardedAd;
    bool rewarded = false;
};

class OpenAdYandex final : public BaseOpenAd {
  public:
    static constexpr float RETRY_DELAY = 30;

    OpenAdYandex(YandexSdk& sdk, AdScheduler& scheduler, std::string id);
    ~OpenAdYandex() override;
    void requestAds() override;
    void showAds() override;
    bool canShowAds() const override { return appOpenAd != nullptr; }

  private:
    void release();

    AdScheduler& scheduler_;
    std::string id;
    std::unique_ptr<YandexAdLoader> appOpenAdLoader;
    std::unique_ptr<YandexFullScreenAd> appOpenAd;
};

}  // namespace tess
