/*
 * Runs ads as a per-frame component: start restores the show counters and may begin the launch
 * wait, finishSetupType turns the chosen network codes into adapters, and update advances the wait
 * and delivers results. A show request picks the first adapter of its format that is ready; when
 * none is, the request is dropped, not queued. Interstitials are held back by two stamps on the
 * game clock, while banner reloads and time in the background are measured on the scene's clock.
 */
#include "ads/ads_manager.h"

#include <sstream>
#include <string>

#include "economy/epoch_seconds.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "services/analytic_manager.h"
#include "state/pref_keys.h"
#include "state/saturating_add.h"
#include "state/saved_range.h"

namespace tess {
namespace {

// Game time is a sum of float frame times, so a gap that should be exactly the
// capping comes out a few microseconds over it; within this it counts as equal.
// Far below one frame.
constexpr double CLOCK_TOLERANCE = 1e-3;

const char* boolText(bool value) {
    return value ? "True" : "False";
}

std::string numberText(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

template <class Adapter>
void appendIfMade(std::vector<std::unique_ptr<Adapter>>& list, std::unique_ptr<Adapter> adapter) {
    // A network the build does not link yields null; leaving it out lets the searches for a ready
    // adapter use each entry without a check.
    if (adapter) list.push_back(std::move(adapter));
}

}  // namespace

void AdsManager::awake() {
    scene().setInstance<AdsManager>(this);
    scene().setInstance<AdsControl>(this);
}

void AdsManager::start() {
    scene().setInstance<AdsManager>(this);
    scene().setInstance<AdsControl>(this);
    PrefsStore& prefs = scene().prefs();
    interShowed_ = readSavedCount(prefs, keys::INTER_SHOWED, keys::INTER_SHOWED_DEFAULT);
    rewardShowed_ = readSavedCount(prefs, keys::REWARD_SHOWED, keys::REWARD_SHOWED_DEFAULT);
    // Counts as a request, so the game's own banner reloads are refused for the first 15 seconds
    // after start.
    lastTimeCallRequestBanner_ = scene().clock().nowLocalSeconds();
    // Read before the write below sets it to 0; the other way round, a first launch would look
    // like a later one.
    const int32_t firstInstall = prefs.readInt(keys::FIRST_INSTALL, keys::FIRST_INSTALL_DEFAULT);
    // Made durable by the next flush of any component.
    prefs.writeInt(keys::FIRST_INSTALL, 0);
    // The very first launch after installation never opens with an ad.
    if (firstInstall != 1) waitShowAOA(AOA_LAUNCH_WAIT);
}

void AdsManager::update(float dt) {
    tickLaunchWait(dt);
    deliverBridgeResults();
    // What the networks reported since the last frame, now on the main thread.
    mainThread_->drain();
}

double AdsManager::gameClock() const {
    return scene().time();
}

int32_t AdsManager::getCurrentTimeStamp() const {
    return CurrentTime(scene().clock());
}

int32_t AdsManager::CurrentTime(const Clock& clock) {
    return epochSeconds(clock);
}

// ---- Set-up ----

bool AdsManager::usesNetwork(int32_t network) const {
    return currentBannerType_ == network || currentInterType_ == network ||
           currentRewardType_ == network || currentAOAType_ == network;
}

void AdsManager::finishSetupType() {
    if (setUp_) {
        logLine("abc finishSetupType again: ignored");
        return;
    }
    // A set-up without a network made nothing a second one could double.
    setUp_ = usesNetwork(ADS_ADMOB) || usesNetwork(ADS_YANDEX) || usesNetwork(ADS_MAX);
    initAllAds();
    if (!networks) return;
    if (usesNetwork(ADS_ADMOB)) {
        networks->initSdk(ADS_ADMOB, adIds);
        // Set before the waiting actions run, so one that calls whenAdmobStarts again has its new
        // action run at once instead of added to a list that has been taken.
        admobStarted_ = true;
        const std::vector<std::function<void()>> waiting = std::move(whenAdmobStarts_);
        whenAdmobStarts_.clear();
        for (const std::function<void()>& action : waiting) action();
    }
    if (usesNetwork(ADS_MAX) && isMaxSdkKey(adIds.APPLOVIN_SDKKEY)) {
        logLine("Max sdk call init");
        networks->initSdk(ADS_MAX, adIds);
    }
}

void AdsManager::whenAdmobStarts(std::function<void()> action) {
    if (admobStarted_) {
        action();
    } else {
        whenAdmobStarts_.push_back(std::move(action));
    }
}

// The result points at one of the strings passed in, so it is valid only while that string is left
// alone; initAllAds passes fields of adIds and uses the result at once.
const std::string* AdsManager::checkedUnit(const char* format, int32_t network,
                                           const std::string& admob, const std::string& yandex,
                                           const std::string& max, bool maxUnitMayBeEmpty) const {
    const std::string* unit = nullptr;
    bool wellFormed = false;
    switch (network) {
        case ADS_ADMOB:
            unit = &admob;
            wellFormed = isAdmobUnitId(admob);
            break;
        case ADS_YANDEX:
            unit = &yandex;
            wellFormed = isYandexBlockId(yandex);
            break;
        case ADS_MAX:
            unit = &max;
            // A MAX unit depends on the key as well: a malformed key turns off every format set to
            // MAX, however well formed its unit.
            wellFormed = isMaxSdkKey(adIds.APPLOVIN_SDKKEY) &&
                         (isMaxUnitId(max) || (maxUnitMayBeEmpty && max.empty()));
            break;
        default:
            return nullptr;
    }
    if (wellFormed) return unit;
    // The identifier itself stays out of the log: it may be the SDK key's fault.
    logLine(std::string("abc ") + format + " of network " + std::to_string(network) +
            ": malformed ad identifier, no " + format + " ads this run");
    return nullptr;
}

void AdsManager::initAllAds() {
    if (networks) {
        const AdIds& ids = adIds;
        if (const std::string* unit =
                checkedUnit("banner", currentBannerType_, ids.ID_ADMOB_BANNER, ids.ID_YANDEX_BANNER,
                            ids.ID_APPLOVIN_BANNER, false)) {
            banner_ = networks->createBanner(currentBannerType_, *unit);
        }
        if (const std::string* unit =
                checkedUnit("interstitial", currentInterType_, ids.ID_ADMOB_INTER,
                            ids.ID_YANDEX_INTER, ids.ID_APPLOVIN_INTER, false)) {
            appendIfMade(listInter_, networks->createInter(currentInterType_, *unit));
        }
        if (const std::string* unit =
                checkedUnit("rewarded", currentRewardType_, ids.ID_ADMOB_REWARD,
                            ids.ID_YANDEX_REWARD, ids.ID_APPLOVIN_REWARD, false)) {
            appendIfMade(listRewarded_, networks->createRewarded(currentRewardType_, *unit));
        }
        // MAX has no app-open unit in the shipped configuration: its adapter
        // exists and its loads fail.
        if (const std::string* unit = checkedUnit("app-open", currentAOAType_, ids.ID_ADMOB_OPEN,
                                                  ids.ID_YANDEX_OPEN, ids.ID_APPLOVIN_OPEN, true)) {
            appendIfMade(listOpenAd_, networks->createOpenAd(currentAOAType_, *unit));
        }
    } else {
        logLine("abc no ad network in this build");
    }
    // The game asks for the banner this once; no screen hides or shows it again.
    showBanner();
    logLine(std::string("banner ") + (banner_ ? "set" : "null") + " " + boolText(hasBanner()) +
            " " + std::to_string(currentBannerType_));
}

// ---- Banner ----

void AdsManager::showBanner() {
    logLine(std::string("abc showBanner ") + boolText(hasBanner()));
    if (banner_) banner_->showAds();
}

void AdsManager::hideBanner() {
    if (banner_) banner_->hideAds();
}

void AdsManager::callRequestBannerFromGame(bool isCollapse) {
    logLine("callRequestBannerFromGame1");
    if (!bannerCollapsibleEnabled_) return;
    const int64_t now = scene().clock().nowLocalSeconds();
    // With the last reload at 100, a request at 114 is dropped and one at 115 goes through.
    // Dropped requests leave the stamp alone, so frequent asking does not push the next reload
    // further away.
    if (lastTimeCallRequestBanner_ && now - *lastTimeCallRequestBanner_ < BANNER_REQUEST_GAP) {
        return;
    }
    logLine(std::string("callRequestBannerFromGame2 ") + boolText(hasBanner()));
    lastTimeCallRequestBanner_ = now;
    if (!banner_) return;
    if (isCollapse) {
        banner_->requestCollapse();
    } else {
        banner_->requestAds();
    }
}

void AdsManager::setBannerRefreshInterval(float interval) {
    bannerRefreshInterval_ = interval;
}

void AdsManager::setBannerRefreshInterval(int32_t seconds) {
    // The cast selects the float overload; without it the method would call itself.
    setBannerRefreshInterval(static_cast<float>(seconds));
}

// ---- Interstitial ----

bool AdsManager::cappingPassed(double since) const {
    // With a capping of 35, a gap of 35.0005 still counts as 35 and is refused; one of 35.01
    // passes. Both stamps begin at 0, so the first interstitial also waits until the game clock
    // has passed the capping.
    return gameClock() - since > timeCappingInter_ + CLOCK_TOLERANCE;
}

void AdsManager::sendEvent(std::string_view e) {
    if (AnalyticManager* analytics = scene().instance<AnalyticManager>()) {
        analytics->onEvent(std::string(e), false);
    }
}

// `counter` is the member itself, so the field and the stored number move together. The flush
// stores the count now rather than leaving it to a later one.
void AdsManager::countShow(std::string_view key, int32_t& counter) {
    counter = saturatingAdd(counter, 1);
    PrefsStore& prefs = scene().prefs();
    prefs.writeInt(key, counter);
    prefs.flush();
}

BaseInter* AdsManager::firstReadyInter() const {
    for (const auto& inter : listInter_) {
        if (inter->isReady()) return inter.get();
    }
    return nullptr;
}

bool AdsManager::hasInterstitial() const {
    return firstReadyInter() != nullptr;
}

// The three events mark how far a request got: called, past both gaps, and with an ad ready to
// show.
void AdsManager::showInterstitial(std::string_view /*tag*/) {
    sendEvent("h_ads_inter_call");
    if (!cappingPassed(lastTimeInter_) || !cappingPassed(lastTimeReward_)) return;
    sendEvent("h_ads_inter_attemp");
    BaseInter* inter = firstReadyInter();
    if (!inter) return;
    sendEvent("h_ads_inter_show");
    countShow(keys::INTER_SHOWED, interShowed_);
    inter->showAds();
    // Only a show moves the stamp; a request refused or left without an ad does not lengthen the
    // gap.
    lastTimeInter_ = gameClock();
}

void AdsManager::waitShowInterstitial(float waitTime) {
    // The gaps and readiness are judged when the timer fires, not now, so the delayed request can
    // still show nothing.
    doSmthAfter(waitTime, [this] { showInterstitial(""); });
}

void AdsManager::setTimeCappingInter(float time) {
    logLine("setTimeCappingInter " + numberText(time));
    timeCappingInter_ = time;
}

void AdsManager::setTimeCappingInter(int32_t seconds) {
    setTimeCappingInter(static_cast<float>(seconds));
}

// ---- Rewarded ----

BaseRewarded* AdsManager::firstReadyRewarded() const {
    for (const auto& rewarded : listRewarded_) {
        if (rewarded->isReady()) return rewarded.get();
    }
    return nullptr;
}

bool AdsManager::hasRewardedVideo() const {
    return firstReadyRewarded() != nullptr;
}

void AdsManager::showRewardedVideoIfSuccess(std::function<void()> rE,
                                            std::function<void()> cancelRE,
                                            std::string_view /*tag*/) {
    sendEvent("h_ads_reward_call");
    BaseRewarded* rewarded = firstReadyRewarded();
    if (!rewarded) {
        if (onNoVideo) onNoVideo(adsRefused);
        return;
    }
    sendEvent("h_ads_reward_show");
    rewardedEvent_ = rE;
    cancelRewardedEvent_ = cancelRE;
    rewarded->showAds(std::move(rE), std::move(cancelRE));
    // A success still pending from the bridge belonged to an earlier video.
    rewardVideoFinish_ = false;
    countShow(keys::REWARD_SHOWED, rewardShowed_);
}

// Only raises a flag, so the action runs from update and not inside the bridge's call; several
// reports before the next frame give one delivery.
void AdsManager::onRewardedVideo() {
    logLine("onRewardedVideo");
    rewardVideoFinish_ = true;
}

void AdsManager::onCanceledRewardVideo() {
    rewardVideoCancel_ = true;
}

// Only a success delivered this way holds back the next interstitial.
void AdsManager::deliverBridgeResults() {
    if (rewardVideoFinish_) {
        // Cleared before the action, so a success reported while it runs is kept for the next
        // frame.
        rewardVideoFinish_ = false;
        // Stamped before the action, so an interstitial the action asks for already meets the gap.
        lastTimeReward_ = gameClock();
        // A copy: the action may start the next video, which replaces the field.
        if (const std::function<void()> action = rewardedEvent_) action();
        logLine("onRewardedVideo rewardedEvent");
    }
    if (rewardVideoCancel_) {
        rewardVideoCancel_ = false;
        if (const std::function<void()> action = cancelRewardedEvent_) action();
    }
}

// ---- App-open ----

BaseOpenAd* AdsManager::firstShowableOpenAd() const {
    for (const auto& openAd : listOpenAd_) {
        if (openAd->canShowAds()) return openAd.get();
    }
    return nullptr;
}

bool AdsManager::canShowOpenAd() const {
    return firstShowableOpenAd() != nullptr;
}

void AdsManager::showOpenAd() {
    if (BaseOpenAd* openAd = firstShowableOpenAd()) openAd->showAds();
}

// Calling again restarts the wait. The first look comes one poll interval later, not at once, and
// a `time` of 0 or less ends the wait before it starts.
void AdsManager::waitShowAOA(float time) {
    isWaitShowAOA_ = true;
    waitShowAOATickTime_ = AOA_POLL_INTERVAL;
    waitDisableShowAOATime_ = time;
}

void AdsManager::tickLaunchWait(float dt) {
    if (!isWaitShowAOA_ || waitDisableShowAOATime_ <= 0) return;
    waitDisableShowAOATime_ -= dt;
    waitShowAOATickTime_ -= dt;
    // Both timers drop before this test, so a poll that falls due in the frame where time runs out
    // is still made: with 0.1 s left on each, a 0.15 s frame gives one last look.
    if (waitShowAOATickTime_ > 0) return;
    waitShowAOATickTime_ = AOA_POLL_INTERVAL;
    if (canShowOpenAd()) {
        showOpenAd();
        isWaitShowAOA_ = false;
    }
}

void AdsManager::onApplicationPause(bool paused) {
    const int32_t now = getCurrentTimeStamp();
    if (paused) {
        startBgTime_ = now;
        return;
    }
    const int32_t away = secondsBetween(startBgTime_, now);
    logLine("abc App live after " + std::to_string(away));
    // Left at 1000 and back at 1019 shows nothing; back at 1020 asks for an ad. A stamp below 1
    // means no pause was recorded, so a resume on its own shows nothing.
    if (startBgTime_ >= 1 && away >= AOA_MIN_BACKGROUND_SECONDS) showOpenAd();
    startBgTime_ = -1;
}

}  // namespace tess
