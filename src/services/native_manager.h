// The game's side of the outside services. At start it runs the start-up
// chain: Firebase's dependency check, the consent information and form, the
// fetch and activation of remote configuration, the network per ad format,
// then AdsManager::finishSetupType once; Adjust and AppMetrica start beside
// it. It is the delivery layer of analytics (to an AnalyticsSink standing in
// for Firebase Analytics and AppMetrica) and the bridge to the host activity,
// which the desktop does not have, so every outgoing call gives its fallback.
// Asynchronous results are polled in the frame step, so every continuation
// runs on the main thread. A scene built without start-up services (tools,
// tests) runs no chain and keeps Firebase on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"
#include "services/ads_control.h"
#include "services/analytics_sink.h"
#include "services/host_activity.h"
#include "services/startup_services.h"

namespace tess {

class AnalyticManager;

enum class StartupStage {
    NotStarted,
    WaitingForFirebase,
    WaitingForConsentInfo,
    WaitingForConsentForm,
    Fetching,
    Activating,
    AdsSetUp,
    Stopped,  // the chain ended early; no ads this run
};

class NativeManager : public MBehaviour {
  public:
    static constexpr std::string_view ADJUST_ENVIRONMENT = "production";
    // Native ads need a tall screen: height over width at least this.
    static constexpr float NATIVE_ADS_MIN_ASPECT = 1.9f;

    // Gates every Firebase call; off from start until Firebase answers.
    bool firebaseEnabled = true;
    // Set in the scene; when unset, the scene's instances are used.
    ComponentRef<AdsControl> adsManager;
    ComponentRef<AnalyticManager> analyticManager;
    // The bridge's way to the host activity; none on this platform.
    HostActivityLookup activityLookup;
    // Screen size in pixels, for the native-ad rule; 0 until the platform knows.
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;

    void setSink(std::shared_ptr<AnalyticsSink> sink) { sink_ = std::move(sink); }
    // Before the first frame; without them start() runs no chain. Until the
    // chain brings them up, no event is told to Firebase or AppMetrica.
    void setStartupServices(StartupServices services);

    // To Firebase when enabled, to AppMetrica once it was activated.
    void sendEvent(const std::string& e);
    // To Firebase only, and only when enabled: AppMetrica is not told.
    void sendEvent(const std::string& e, const EventParams& params);
    // The same for values of any kind Firebase takes, each logged as its text.
    void sendEvent(const std::string& e, const EventValues& params);
    // A Firebase user property, when enabled.
    void setUserProperties(const std::string& name, const std::string& value);

    StartupStage startupStage() const { return stage_; }
    // The settings' privacy choices: the consent form again. A refusal holds
    // from the next launch; ads allowed after this run's refusal set the
    // networks up now.
    void showPrivacyChoices();

    // Outgoing bridge operations.
    void callHideNavigationBar();
    void callNetworkSetting();
    bool isNetworkEnabled();
    void switchBannerTo(int32_t adType);
    void switchInterTo(int32_t adType);
    void switchRewardTo(int32_t adType);
    bool hasInterstitial();
    bool hasRewardedVideo();
    void callRequestBannerFromGame(int32_t isCollapse);
    void showBannerAds();
    void hideBannerAds();
    bool canShowNativeAds();
    void showNativeAds(bool isBigSize);
    void hideNativeAds();
    void showInterstitial();
    void showRewardedVideo();
    void showAOA();
    void setNativeAdsPosition(int32_t minY, int32_t maxY);
    int32_t getImageServerPort();

    // Incoming messages from the host activity.
    void onRewardedVideoSuccess(std::string_view argument);
    void onRewardedVideoCancelled(std::string_view argument);
    void onRemoteEvent(std::string_view argument);
    // A message by name, as the activity sends it; unknown names are logged.
    void receiveMessage(std::string_view name, std::string_view argument);

    void awake() override;
    void start() override;
    void update(float dt) override;

  private:
    // The start-up chain, step by step.
    void setupFirebase();
    void setupAdjust();
    void setupAppmetrica();
    void onDependencies(DependencyStatus status);
    void requestConsentInfo();
    void OnConsentInfoUpdated(const std::optional<std::string>& consentError);
    void onConsentFormDismissed(const std::optional<std::string>& formError);
    void FetchRemoteDataAsync();
    void FetchRemoteComplete(const FetchResult& fetchTask);
    void onActivatedResult(bool changed);
    void applyRemoteValues();
    void onRemote(const std::string& key, const std::string& value);
    void noteConsentAnswer();
    void onPrivacyChoicesAnswered(const std::optional<std::string>& formError);
    void stopChain();

    // Runs `then` on the main thread once the task's result is handed over.
    template <class T, class Then>
    void whenDone(TaskRef<T> task, Then then);

    AdsControl* ads() const;
    AnalyticManager* analytics() const;
    HostActivity* loadNativeAndroid();
    void deliver(const std::string& e, const EventParams& params, EventRoute route);
    void reopenAudio();

    std::shared_ptr<AnalyticsSink> sink_;
    std::optional<StartupServices> services_;
    StartupStage stage_ = StartupStage::NotStarted;
    // Like Firebase, on in a scene without start-up services.
    bool appMetricaActivated_ = true;
    // A network key was left off because the player had refused ads.
    bool networksHeldBack_ = false;
    // Each returns true once its task was handed over and continued.
    std::vector<std::function<bool(float)>> pending_;
    std::shared_ptr<HostActivity> activity_;
};

}  // namespace tess
