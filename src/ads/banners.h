// The banner adapters of the three networks. AdMob keeps one banner view for
// the run and can load collapsible banners; MAX creates its banner once the
// SDK is initialised and re-applies a show asked for before that; Yandex
// replaces its banner object with a fresh one 60 s after each load. Failed
// loads retry every 30 s.
#pragma once

#include <memory>
#include <string>

#include "ads/ad_scheduler.h"
#include "ads/base_banner.h"
#include "ads/sdk/admob_sdk.h"
#include "ads/sdk/max_sdk.h"
#include "ads/sdk/yandex_sdk.h"
#include "engine/random.h"

namespace tess {

inline constexpr float BANNER_RETRY_DELAY = 30;

class BannerAdmob final : public BaseBanner {
  public:
    BannerAdmob(AdmobSdk& sdk, AdScheduler& scheduler, std::string id, bool bottom);
    void requestAds() override;
    void requestCollapse() override;
    void showAds() override { _bannerView->show(); }
    void hideAds() override { _bannerView->hide(); }

  private:
    void subscribe();

    AdScheduler& scheduler_;
    std::string id;
    std::unique_ptr<AdmobBannerView> _bannerView;
    // Request identifiers only; not the game's random source.
    Random uuidSource_;
};

// A version-4 UUID in its 36-character text form.
std::string randomUuid(Random& random);

class BannerMax final : public BaseBanner {
  public:
    BannerMax(MaxSdk& sdk, AdScheduler& scheduler, std::string id, bool bottom);
    void requestAds() override;
    void requestCollapse() override {}
    void showAds() override;
    void hideAds() override;

  private:
    void createBanner();

    MaxSdk& sdk_;
    AdScheduler& scheduler_;
    std::string id;
    MaxBannerPosition position_;
    bool inited = false;
    bool isShowing = false;
};

class BannerYandex final : public BaseBanner {
  public:
    static constexpr int WIDTH = 320;
    static constexpr int HEIGHT = 50;
    static constexpr float REFRESH_INTERVAL = 60;

    // Always at the bottom centre; `bottom` is not used.
    BannerYandex(YandexSdk& sdk, AdScheduler& scheduler, std::string id, bool bottom);
    ~BannerYandex() override;
    void requestAds() override;
    void requestCollapse() override {}
    void showAds() override;
    void hideAds() override;

  private:
    YandexSdk& sdk_;
    AdScheduler& scheduler_;
    std::string id;
    std::unique_ptr<YandexBanner> banner;
    // What the game last asked for, carried over to each fresh banner object.
    bool isShowing_ = false;
};

}  // namespace tess
