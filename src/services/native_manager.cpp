/*
 * Drives start-up as a chain of tasks polled from update: dependency check, consent, remote fetch,
 * activation, then ad set-up. Each step sets stage_ and hands its task to whenDone with the method
 * to run next; a consent update error or a failed fetch stops the chain, while missing
 * dependencies only keep Firebase events off. Remote network codes are applied only while consent
 * allows ads, and those held back can be applied later in the run through the privacy choices. The
 * rest routes analytics events to a sink and passes calls to a host activity, whose answers return
 * by name through receiveMessage.
 */
#include "services/native_manager.h"

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "services/analytic_manager.h"
#include "services/remote_values.h"

namespace tess {
namespace {

// Lets the overload without parameters pass deliver a reference to a list that outlives the call.
const EventParams NO_PARAMS;

const char* flag(bool value) {
    return value ? "1" : "0";
}

const char* boolText(bool value) {
    return value ? "True" : "False";
}

void logError(std::string_view message) {
    logWarning("error: " + std::string(message));
}

// The last branch of onRemote takes whatever is left of this list as aoa_type, so a key added here
// needs its own branch there, and a range from remoteKeyRange.
bool isNetworkKey(std::string_view key) {
    return key == "banner_type" || key == "inter_type" || key == "reward_type" || key == "aoa_type";
}

}  // namespace

std::string_view dependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableOther:
            break;
    }
    // Placed after the switch so that a value outside the enumerators also gets a name.
    return "UnavailableOther";
}

std::string_view fetchStatusName(FetchStatus status) {
    switch (status) {
        case FetchStatus::Success:
            return "Success";
        case FetchStatus::Failure:
            return "Failure";
        case FetchStatus::Pending:
            break;
    }
    return "Pending";
}

void NativeManager::awake() {
    scene().setInstance<NativeManager>(this);
}

// Has to come before start, which does nothing further without services. Both flags are cleared so
// that no event is routed to a service of the new set before it has come up.
void NativeManager::setStartupServices(StartupServices services) {
    services_ = std::move(services);
    firebaseEnabled = false;
    appMetricaActivated_ = false;
}

void NativeManager::start() {
    scene().setInstance<NativeManager>(this);
    if (!services_) return;
    // These three carry the chain and must all be present; Adjust and AppMetrica are optional and
    // tested in their own set-up methods.
    if (!services_->firebase || !services_->consent || !services_->remoteConfig) {
        logError("start-up services missing");
        stopChain();
        return;
    }
    // Only queues the dependency check. The two calls after it run at once and do not wait for the
    // chain.
    setupFirebase();
    setupAdjust();
    setupAppmetrica();
}

void NativeManager::update(float dt) {
    if (pending_.empty()) return;
    // A continuation may start the next step, which adds to the list.
    std::vector<std::function<bool(float)>> polling;
    // Polling from a separate list keeps the loop's iterators valid when a continuation calls
    // whenDone. A step queued that way gets its first poll in the next update.
    polling.swap(pending_);
    for (auto& poll : polling) {
        if (!poll(dt)) pending_.push_back(std::move(poll));
    }
}

// Wraps a task and its follow-up method in a closure that returns true once the follow-up has run.
// This hides the result type, so tasks of different kinds share one pending list.
template <class T, class Then>
void NativeManager::whenDone(TaskRef<T> task, Then then) {
    // A missing task would leave the chain waiting forever, so it ends the chain here.
    if (!task) {
        logError("a service gave no task");
        stopChain();
        return;
    }
    pending_.push_back([this, task = std::move(task), then](float dt) {
        // An empty optional means the task is still running. The test is for presence and not for
        // the value, so an activation that yields false still goes on to its continuation.
        std::optional<T> result = task->poll(dt);
        if (!result) return false;
        (this->*then)(*result);
        return true;
    });
}

// A reference set explicitly wins over the scene's instance. The result may be null, so callers
// check it.
AdsControl* NativeManager::ads() const {
    if (AdsControl* set = adsManager.get()) return set;
    return scene().instance<AdsControl>();
}

AnalyticManager* NativeManager::analytics() const {
    if (AnalyticManager* set = analyticManager.get()) return set;
    return scene().instance<AnalyticManager>();
}

// ---- Start-up chain ----

void NativeManager::stopChain() {
    // Nothing in the chain leads on from Stopped, and the privacy choices set networks up only in
    // AdsSetUp, so allowing ads afterwards has no effect on them in this run.
    stage_ = StartupStage::Stopped;
    logLine("abc start-up chain stopped: no ads this run");
}

void NativeManager::setupFirebase() {
    // Set before whenDone, which may stop the chain on a null task; the other order would
    // overwrite Stopped. The later steps follow the same order.
    stage_ = StartupStage::WaitingForFirebase;
    whenDone(services_->firebase->checkAndFixDependencies(), &NativeManager::onDependencies);
}

void NativeManager::setupAdjust() {
    if (services_->adjust) {
        services_->adjust->start(services_->credentials.adjustAppToken, ADJUST_ENVIRONMENT);
    }
}

void NativeManager::setupAppmetrica() {
    if (!services_->appMetrica) return;
    services_->appMetrica->activate(services_->credentials.appMetricaApiKey);
    appMetricaActivated_ = true;
}

void NativeManager::onDependencies(DependencyStatus status) {
    if (status == DependencyStatus::Available) {
        firebaseEnabled = true;
    } else {
        // Not fatal: consent and ads go ahead, and only firebaseEnabled stays false.
        logError("Could not resolve all Firebase dependencies: " +
                 std::string(dependencyStatusName(status)));
    }
    requestConsentInfo();
}

void NativeManager::requestConsentInfo() {
    stage_ = StartupStage::WaitingForConsentInfo;
    whenDone(services_->consent->requestConsentInfoUpdate(), &NativeManager::OnConsentInfoUpdated);
}

void NativeManager::OnConsentInfoUpdated(const std::optional<std::string>& consentError) {
    if (consentError) {
        logError(*consentError);
        stopChain();
        return;
    }
    // Must precede the call below. A stored or scripted answer calls back before that call
    // returns, and onConsentFormDismissed ignores it in any other stage.
    stage_ = StartupStage::WaitingForConsentForm;
    // The form may answer frames later, from a popup this component does not own.
    const ComponentRef<NativeManager> self(this);
    services_->consent->loadAndShowConsentFormIfRequired(
        [self](std::optional<std::string> formError) {
            // The reference yields null once the component is gone, and a late answer is then
            // dropped.
            if (NativeManager* live = self.get()) live->onConsentFormDismissed(formError);
        });
}

void NativeManager::onConsentFormDismissed(const std::optional<std::string>& formError) {
    // Once per run, however often the platform calls back.
    if (stage_ != StartupStage::WaitingForConsentForm) return;
    // The ads control learns of a refusal before the fetch starts, and so before any network code
    // is applied.
    noteConsentAnswer();
    FetchRemoteDataAsync();
    // A form error does not stop the chain; whether ads may run is decided from the stored answer
    // when the values are applied.
    if (formError) logError(*formError);
}

void NativeManager::FetchRemoteDataAsync() {
    stage_ = StartupStage::Fetching;
    whenDone(services_->remoteConfig->fetchAsync(0), &NativeManager::FetchRemoteComplete);
}

void NativeManager::FetchRemoteComplete(const FetchResult& fetchTask) {
    // Tested ahead of the status because a fetch that timed out has no outcome yet: the local
    // service reports it as not completed with status Pending.
    if (!fetchTask.completed) {
        logError("Retrieval hasn't finished.");
        stopChain();
        return;
    }
    if (fetchTask.lastFetchStatus != FetchStatus::Success) {
        logError("FetchRemoteComplete was unsuccessful\nLastFetchStatus: " +
                 std::string(fetchStatusName(fetchTask.lastFetchStatus)));
        if (!fetchTask.failureReason.empty()) logLine("abc fetch: " + fetchTask.failureReason);
        stopChain();
        return;
    }
    stage_ = StartupStage::Activating;
    whenDone(services_->remoteConfig->activateAsync(), &NativeManager::onActivatedResult);
}

// The changed flag is ignored because the networks need setting up in each run, even when the
// values equal the former ones.
void NativeManager::onActivatedResult(bool /*changed*/) {
    const RemoteConfig& config = *services_->remoteConfig;
    logLine("Remote data loaded and ready for use. Last fetch time " +
            utcDateTimeText(config.lastFetchTime()) + ".");
    // All network types are set before finishSetupType runs. The stage moves to AdsSetUp even when
    // refused consent held the networks back, which is what lets onPrivacyChoicesAnswered resume
    // later.
    applyRemoteValues();
    stage_ = StartupStage::AdsSetUp;
    if (AdsControl* manager = ads()) manager->finishSetupType();
}

void NativeManager::applyRemoteValues() {
    // A copy: applying a value must not see the list change under it.
    const RemoteConfigValues values = services_->remoteConfig->allValues();
    for (const auto& [key, value] : values) onRemote(key, value);
}

void NativeManager::noteConsentAnswer() {
    // Asks for an actual refusal and not for the lack of permission, so an unanswered form is not
    // passed on as a refusal.
    if (AdsControl* manager = ads()) manager->setAdsRefused(services_->consent->refusedByPlayer());
}

// Works apart from the chain and in any stage, as long as a consent platform exists.
void NativeManager::showPrivacyChoices() {
    if (!services_ || !services_->consent) {
        logLine("abc privacy choices: no consent platform in this run");
        return;
    }
    const ComponentRef<NativeManager> self(this);
    services_->consent->showPrivacyOptionsForm([self](std::optional<std::string> formError) {
        if (NativeManager* live = self.get()) live->onPrivacyChoicesAnswered(formError);
    });
}

void NativeManager::onPrivacyChoicesAnswered(const std::optional<std::string>& formError) {
    // An error only gets logged: an earlier stored answer may still hold, so the checks below run
    // anyway.
    if (formError) logError(*formError);
    noteConsentAnswer();
    // A refusal takes down nothing set up earlier in this run.
    if (!services_->consent->canRequestAds()) {
        logLine("abc privacy choices: ads refused, no network from the next launch");
        return;
    }
    // Before the set-up the chain reads the new answer itself; after it, only
    // networks this run's refusal held back are still to set up.
    if (stage_ != StartupStage::AdsSetUp || !networksHeldBack_) return;
    // Cleared before the values are applied, since onRemote raises it again if it has to hold a
    // network back.
    networksHeldBack_ = false;
    logLine("abc privacy choices: ads allowed, setting the networks up");
    // Goes through the whole list again, so the analytics component receives its keys a second
    // time as well.
    applyRemoteValues();
    if (AdsControl* manager = ads()) manager->finishSetupType();
}

// Sends one remote value to its owner: the four network keys to the ads control, all others to
// analytics. Consent is checked before the value is parsed, so a held-back code is not validated
// until ads are allowed.
void NativeManager::onRemote(const std::string& key, const std::string& value) {
    logLine("OnRemote : " + clipForLog(key) + " : " + clipForLog(value));
    if (!isNetworkKey(key)) {
        if (AnalyticManager* target = analytics()) target->onRemoteConfig(key, value);
        return;
    }
    if (!services_->consent->canRequestAds()) {
        logLine("abc consent does not allow ads: " + key + " stays off");
        networksHeldBack_ = true;
        return;
    }
    // The dereference relies on remoteKeyRange having an entry for each network key.
    const std::optional<int32_t> code = parseRemoteWholeNumber(value, *remoteKeyRange(key));
    // Text that is no whole number or lies outside the key's range leaves the ads control's
    // current type alone.
    if (!code) {
        logWarning("abc remote value of " + key + " refused, default kept: '" + clipForLog(value) +
                   "'");
        return;
    }
    AdsControl* manager = ads();
    if (!manager) return;
    if (key == "banner_type") {
        manager->setBannerType(*code);
    } else if (key == "inter_type") {
        manager->setInterType(*code);
    } else if (key == "reward_type") {
        manager->setRewardType(*code);
    } else {
        manager->setAOAType(*code);
    }
}

// ---- Analytics delivery ----

void NativeManager::sendEvent(const std::string& e) {
    // The only overload that can reach AppMetrica; events with parameters go to Firebase alone.
    deliver(e, NO_PARAMS, {.firebase = firebaseEnabled, .appMetrica = appMetricaActivated_});
}

void NativeManager::sendEvent(const std::string& e, const EventParams& params) {
    deliver(e, params, {.firebase = firebaseEnabled, .appMetrica = false});
}

void NativeManager::sendEvent(const std::string& e, const EventValues& params) {
    EventParams texts;
    texts.reserve(params.size());
    for (const auto& [key, value] : params) texts.emplace_back(key, eventValueText(value));
    // Once the values are text this joins the overload above, so typed parameters follow the
    // Firebase-only route too.
    sendEvent(e, texts);
}

// Logs each event, even one that no service will take, for example "abc sendEvent win level=3
// firebase=1 appmetrica=0". The sink is called only when at least one route is open.
void NativeManager::deliver(const std::string& e, const EventParams& params, EventRoute route) {
    std::string line = "abc sendEvent " + e;
    for (const auto& [key, value] : params) line += " " + key + "=" + value;
    line +=
        std::string(" firebase=") + flag(route.firebase) + " appmetrica=" + flag(route.appMetrica);
    logLine(line);
    if (sink_ && (route.firebase || route.appMetrica)) sink_->deliverEvent(e, params, route);
}

void NativeManager::setUserProperties(const std::string& name, const std::string& value) {
    // A property set before Firebase is ready is dropped, not queued, so it has to be set again
    // later.
    if (!firebaseEnabled) return;
    if (sink_) sink_->deliverUserProperty(name, value);
}

// ---- Bridge to the host activity ----

HostActivity* NativeManager::loadNativeAndroid() {
    // The activity is looked up on first need and then kept. A lookup that finds nothing is
    // repeated at the next call, so an activity that appears late is still picked up.
    if (!activity_ && activityLookup) activity_ = activityLookup();
    return activity_.get();
}

void NativeManager::callHideNavigationBar() {
    if (HostActivity* activity = loadNativeAndroid()) activity->call("callHideNavigationBar", {});
}

void NativeManager::callNetworkSetting() {
    if (HostActivity* activity = loadNativeAndroid()) activity->call("openNetworkSetting", {});
}

bool NativeManager::isNetworkEnabled() {
    HostActivity* activity = loadNativeAndroid();
    logLine(std::string("activity = ") + boolText(activity == nullptr));
    // Without an activity the network is taken to be on, whereas the ad queries below answer no in
    // that case. The log line above reads True when there is no activity.
    return activity ? activity->callBool("isNetworkEnabled") : true;
}

void NativeManager::switchBannerTo(int32_t adType) {
    if (HostActivity* activity = loadNativeAndroid()) activity->call("switchBannerTo", {adType});
}

void NativeManager::switchInterTo(int32_t adType) {
    if (HostActivity* activity = loadNativeAndroid()) activity->call("switchInterTo", {adType});
}

void NativeManager::switchRewardTo(int32_t adType) {
    if (HostActivity* activity = loadNativeAndroid()) activity->call("switchRewardTo", {adType});
}

bool NativeManager::hasInterstitial() {
    HostActivity* activity = loadNativeAndroid();
    return activity && activity->callBool("canShowInterstitial");
}

bool NativeManager::hasRewardedVideo() {
    HostActivity* activity = loadNativeAndroid();
    return activity && activity->callBool("canShowRewardedVideo");
}

void NativeManager::callRequestBannerFromGame(int32_t isCollapse) {
    if (HostActivity* activity = loadNativeAndroid()) {
        activity->call("callRequestBannerFromGame", {isCollapse});
    }
}

void NativeManager::showBannerAds() {
    if (HostActivity* activity = loadNativeAndroid()) activity->call("showBanner", {});
}

void NativeManager::hideBannerAds() {
    if (HostActivity* activity = loadNativeAndroid()) activity->call("hideBanner", {});
}

bool NativeManager::canShowNativeAds() {
    // An unknown screen counts as too short.
    if (screenWidth <= 0 || static_cast<float>(screenHeight) / static_cast<float>(screenWidth) <
                                NATIVE_ADS_MIN_ASPECT) {
        return false;
    }
    HostActivity* activity = loadNativeAndroid();
    return activity && activity->callBool("canShowNativeAds");
}

void NativeManager::showNativeAds(bool /*isBigSize*/) {
    logLine("abc showNativeAds");
}

void NativeManager::hideNativeAds() {
    logLine("abc HideNativeAds");
}

void NativeManager::showInterstitial() {
    logLine("call showInterstitial");
    if (HostActivity* activity = loadNativeAndroid()) activity->call("showInter", {});
}

void NativeManager::showRewardedVideo() {
    if (HostActivity* activity = loadNativeAndroid()) activity->call("showReward", {});
}

void NativeManager::showAOA() {
    if (HostActivity* activity = loadNativeAndroid()) activity->call("showAOA", {});
}

void NativeManager::setNativeAdsPosition(int32_t minY, int32_t maxY) {
    if (HostActivity* activity = loadNativeAndroid()) {
        activity->call("setNativeAdsPosition", {minY, maxY});
    }
}

int32_t NativeManager::getImageServerPort() {
    HostActivity* activity = loadNativeAndroid();
    logLine(std::string("activity = ") + boolText(activity == nullptr));
    // Port 0 tells the caller that there is no activity to ask.
    return activity ? activity->callInt("getImageServerPort") : 0;
}

void NativeManager::reopenAudio() {
    if (AudioOutput* audio = scene().outputs().audio()) audio->reopen();
}

// Both endings of a rewarded video tell the ads control first and then reopen the audio output,
// even when there is no ads control.
void NativeManager::onRewardedVideoSuccess(std::string_view /*argument*/) {
    if (AdsControl* manager = ads()) manager->onRewardedVideo();
    reopenAudio();
}

void NativeManager::onRewardedVideoCancelled(std::string_view /*argument*/) {
    if (AdsControl* manager = ads()) manager->onCanceledRewardVideo();
    reopenAudio();
}

void NativeManager::onRemoteEvent(std::string_view argument) {
    const auto pair = parseRemotePair(argument);
    if (!pair) {
        logLine("abc onRemoteEvent ignored, not key|value: '" + std::string(argument) + "'");
        return;
    }
    // Goes straight to analytics and not through onRemote, so a network key sent by the host this
    // way does not change an ad type.
    if (AnalyticManager* target = analytics()) target->onRemoteConfig(pair->first, pair->second);
}

// The names must match what the host sends exactly, including case; an unknown one is logged and
// dropped.
void NativeManager::receiveMessage(std::string_view name, std::string_view argument) {
    if (name == "onRewardedVideoSuccess") {
        onRewardedVideoSuccess(argument);
    } else if (name == "onRewardedVideoCancelled") {
        onRewardedVideoCancelled(argument);
    } else if (name == "onRemoteEvent") {
        onRemoteEvent(argument);
    } else {
        logLine("abc unknown native message " + std::string(name));
    }
}

}  // namespace tess
