// The one way the game shows ads. For each format (banner, interstitial,
// rewarded video, app-open) it holds the network chosen by remote
// configuration, makes that network's adapter at set-up and applies the
// game's frequency rules: a gap between interstitials on the game clock, an
// app-open ad at launch and on return from the background, a rate limit on
// banner reloads. Each step of an interstitial or rewarded request is reported
// to the scene's AnalyticManager. Adapters schedule their retries through
// ExecuteAfterTime, so those die with the manager. Relies on the scene's
// prefs, clock and AnalyticManager; without networks (or before set-up) there
// is no adapter and every request stops after its first event.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "ads/ad_ids.h"
#include "ads/ad_networks.h"
#include "ads/ad_scheduler.h"
#include "ads/base_banner.h"
#include "ads/base_inter.h"
#include "ads/base_open_ad.h"
#include "ads/base_rewarded.h"
#include "ads/main_thread_queue.h"
#include "engine/clock.h"
#include "engine/component.h"
#include "services/ad_tuning.h"
#include "services/ads_control.h"

namespace tess {

class AdsManager : public AdsControl, public AdTuning, public AdScheduler {
  public:
    // Network codes; any other value means no network for that format.
    static constexpr int32_t ADS_ADMOB = 1;
    static constexpr int32_t ADS_YANDEX = 2;
    static constexpr int32_t ADS_MAX = 3;
    static constexpr int32_t NO_NETWORK = -1;

    static constexpr float DEFAULT_TIME_CAPPING_INTER = 35;
    static constexpr float DEFAULT_BANNER_REFRESH_INTERVAL = 60;
    // The launch wait polls for a ready app-open ad this often, for this long.
    static constexpr float AOA_POLL_INTERVAL = 0.2f;
    static constexpr float AOA_LAUNCH_WAIT = 5;
    // Back from the background after at least this many seconds: an app-open ad.
    static constexpr int32_t AOA_MIN_BACKGROUND_SECONDS = 20;
    // Banner reloads asked for by the game are at least this many seconds apart.
    static constexpr int64_t BANNER_REQUEST_GAP = 15;

    // Set by whoever builds the scene, before set-up.
    AdIds adIds = houseAdIds();
    std::shared_ptr<AdNetworks> networks;
    // A video was asked for and none can play; true when the player refused ads.
    std::function<void(bool adsRefused)> onNoVideo;
    // Set by the start-up chain from the player's answer to the consent form.
    bool adsRefused = false;
    void setAdsRefused(bool refused) override { adsRefused = refused; }

    // Network code per format, from remote configuration.
    void setBannerType(int32_t type) override { currentBannerType_ = type; }
    void setInterType(int32_t type) override { currentInterType_ = type; }
    void setRewardType(int32_t type) override { currentRewardType_ = type; }
    void setAOAType(int32_t type) override { currentAOAType_ = type; }

    // Makes the adapters and starts the SDKs; once per run, after remote
    // configuration. A second call does nothing, so no format gets two adapters.
    void finishSetupType() override;
    void initAllAds();
    // Runs `action` once the set-up has started the AdMob SDK, at once if it
    // has: the native ad loads with it, and so never in a run without ads.
    void whenAdmobStarts(std::function<void()> action);

    void showBanner();
    void hideBanner();
    void callRequestBannerFromGame(bool isCollapse);
    void setBannerCollapEnable(bool enabled) { bannerCollapsibleEnabled_ = enabled; }
    void setBannerRefreshInterval(float interval);

    bool hasInterstitial() const;
    // Shows one when the gaps since the last interstitial and the last
    // rewarded success both exceed the capping and one is ready.
    void showInterstitial(std::string_view tag);
    void waitShowInterstitial(float waitTime);
    void setTimeCappingInter(float time);

    bool hasRewardedVideo() const;
    bool canShowRewarded() const { return hasRewardedVideo(); }
    // rE runs when the reward is earned, cancelRE when the video closes
    // without it; neither when no video is ready, when onNoVideo is told.
    // Actions must not outlive what they touch: capture weak references.
    void showRewardedVideoIfSuccess(std::function<void()> rE, std::function<void()> cancelRE,
                                    std::string_view tag);
    // From the native bridge: delivered on the next frame.
    void onRewardedVideo() override;
    void onCanceledRewardVideo() override;

    bool canShowOpenAd() const;
    void showOpenAd();
    // Shows the first app-open ad that becomes ready within `time` seconds.
    void waitShowAOA(float time);

    // The adapters' timer: game time, dropped with the manager.
    void ExecuteAfterTime(float seconds, std::function<void()> action) override {
        doSmthAfter(seconds, std::move(action));
    }
    // Drained at the start of every frame's ad step.
    std::shared_ptr<MainThreadQueue> mainThreadQueue() const override { return mainThread_; }

    // Epoch seconds, 32-bit, from the scene's clock.
    int32_t getCurrentTimeStamp() const;
    // The same from any clock, for code that holds no manager.
    static int32_t CurrentTime(const Clock& clock);

    int32_t interShowed() const { return interShowed_; }
    int32_t rewardShowed() const { return rewardShowed_; }
    float timeCappingInter() const { return timeCappingInter_; }
    float bannerRefreshInterval() const { return bannerRefreshInterval_; }
    bool bannerCollapsibleEnabled() const { return bannerCollapsibleEnabled_; }
    bool hasBanner() const { return banner_ != nullptr; }

    // Remote tuning of ads.
    void setBannerRefreshInterval(int32_t seconds) override;
    void setTimeCappingInter(int32_t seconds) override;
    void setBannerCollapsibleEnabled(bool enabled) override { setBannerCollapEnable(enabled); }

    void awake() override;
    void start() override;
    void update(float dt) override;
    void onApplicationPause(bool paused) override;

  private:
    bool usesNetwork(int32_t network) const;
    // The unit of a format on its network, or none when the format has no
    // network or its identifier is malformed (logged once).
    const std::string* checkedUnit(const char* format, int32_t network, const std::string& admob,
                                   const std::string& yandex, const std::string& max,
                                   bool maxUnitMayBeEmpty) const;
    double gameClock() const;
    // Whether more than the capping has passed since `since` on the game clock.
    bool cappingPassed(double since) const;
    void sendEvent(std::string_view e);
    void countShow(std::string_view key, int32_t& counter);
    void tickLaunchWait(float dt);
    void deliverBridgeResults();
    BaseInter* firstReadyInter() const;
    BaseRewarded* firstReadyRewarded() const;
    BaseOpenAd* firstShowableOpenAd() const;

    // Before the adapters, so it outlives them: what it holds may point at them.
    std::shared_ptr<MainThreadQueue> mainThread_ = std::make_shared<MainThreadQueue>();
    bool setUp_ = false;
    bool admobStarted_ = false;
    std::vector<std::function<void()>> whenAdmobStarts_;
    double lastTimeReward_ = 0;
    double lastTimeInter_ = 0;
    int32_t interShowed_ = 0;
    int32_t rewardShowed_ = 0;
    float timeCappingInter_ = DEFAULT_TIME_CAPPING_INTER;
    std::unique_ptr<BaseBanner> banner_;
    std::vector<std::unique_ptr<BaseInter>> listInter_;
    std::vector<std::unique_ptr<BaseRewarded>> listRewarded_;
    std::vector<std::unique_ptr<BaseOpenAd>> listOpenAd_;
    int32_t currentBannerType_ = NO_NETWORK;
    int32_t currentInterType_ = NO_NETWORK;
    int32_t currentRewardType_ = NO_NETWORK;
    int32_t currentAOAType_ = NO_NETWORK;
    int32_t startBgTime_ = -1;  // -1: not in the background
    float waitShowAOATickTime_ = AOA_POLL_INTERVAL;
    float waitDisableShowAOATime_ = -1;
    bool isWaitShowAOA_ = false;
    bool rewardVideoFinish_ = false;
    bool rewardVideoCancel_ = false;
    // Local seconds of the last banner reload the game asked for; set at start.
    std::optional<int64_t> lastTimeCallRequestBanner_;
    float bannerRefreshInterval_ = DEFAULT_BANNER_REFRESH_INTERVAL;
    bool bannerCollapsibleEnabled_ = true;
    std::function<void()> rewardedEvent_;
    std::function<void()> cancelRewardedEvent_;
};

}  // namespace tess
