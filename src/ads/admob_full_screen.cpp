/*
 * Keeps one full-screen ad ready for each adapter by running a loop: request, hold, show, then
 * request again. The constructor starts the loop, the load answer arrives in onLoadDone, and
 * subscribe ties the closing or failure of a show to the next request. A failed load goes through
 * the scheduler instead, so retries are spaced out in game time. AdmobAdSlot owns the ad
 * throughout and is empty while a load is under way, which is why readiness can be judged from the
 * held ad.
 */
#include "ads/admob_full_screen.h"

#include <string>
#include <utility>

#include "ads/ad_log.h"
#include "engine/log.h"

namespace tess {
namespace {

// The SDK may answer with neither an ad nor an error; the log then says "no ad".
std::string errorText(const std::optional<AdError>& error) {
    return error ? error->message : std::string("no ad");
}

// The notifications the three formats log alike, with their own name first.
void logCommonNotifications(AdmobFullScreenAd& ad, const std::string& name) {
    // The name is captured by value because these callbacks stay on the ad long after this call
    // has returned.
    ad.onPaid = [name](int64_t value, const std::string& currency) {
        logLine(name + " paid " + std::to_string(value) + " " + currency + ".");
    };
    ad.onImpression = [name] { logLine(name + " recorded an impression."); };
    ad.onClicked = [name] { logLine(name + " was clicked."); };
    ad.onOpened = [name] { logLine(name + " full screen content opened."); };
}

}  // namespace

// ---- The held ad ----

AdmobAdSlot::AdmobAdSlot(AdmobSdk& sdk, AdmobFormat format, std::string unit)
    : sdk_(sdk), format_(format), unit_(std::move(unit)) {}

AdmobAdSlot::~AdmobAdSlot() {
    release();
}

// Does nothing when the slot is empty, so reload, hold and the destructor can call it freely. The
// SDK's destroy must come before the reset, which frees the object it is called on.
void AdmobAdSlot::release() {
    if (!ad_) return;
    ad_->destroy();
    ad_.reset();
}

// The old ad goes before the request is made, so held() is null until an answer is stored with
// hold.
void AdmobAdSlot::reload(AdmobLoadCompletion done) {
    release();
    sdk_.load(format_, unit_, AdRequest{}, std::move(done));
}

// The returned reference is good only until the next reload or hold. The argument must not be
// null, since it is dereferenced at once.
AdmobFullScreenAd& AdmobAdSlot::hold(std::unique_ptr<AdmobFullScreenAd> ad) {
    release();
    ad_ = std::move(ad);
    return *ad_;
}

// ---- Interstitial ----

InterAdmob::InterAdmob(AdmobSdk& sdk, AdScheduler& scheduler, std::string id)
    : scheduler_(scheduler), _interstitialAd(sdk, AdmobFormat::Interstitial, std::move(id)) {
    requestAds();
}

void InterAdmob::requestAds() {
    logLine("abc requestAds inter admob " + _interstitialAd.unit());
    _interstitialAd.reload(
        [this](std::unique_ptr<AdmobFullScreenAd> ad, std::optional<AdError> error) {
            onLoadDone(std::move(ad), std::move(error));
        });
}

void InterAdmob::onLoadDone(std::unique_ptr<AdmobFullScreenAd> ad, std::optional<AdError> error) {
    // Either sign of failure is enough: a missing ad, or an error even if an ad came with it.
    if (!ad || error) {
        logAdError("abc interstitial ad failed to load an ad with error : " + errorText(error));
        onAdFailedToLoad();
        // The delay is read after onAdFailedToLoad has run, so whatever that call changes in the
        // back-off already applies to this retry.
        scheduler_.ExecuteAfterTime(getDelayReload(), [this] { requestAds(); });
        return;
    }
    // The response text is read before the ad moves into the slot, because the local pointer is
    // null afterwards.
    logLine("abc Interstitial ad loaded with response : " + ad->responseInfo());
    AdmobFullScreenAd& held = _interstitialAd.hold(std::move(ad));
    onAdLoaded();
    subscribe(held);
}

void InterAdmob::subscribe(AdmobFullScreenAd& ad) {
    logCommonNotifications(ad, "Interstitial ad");
    // A shown ad is not offered again: the request made here empties the slot, so isReady turns
    // false until the next load succeeds.
    ad.onClosed = [this] {
        logLine("Interstitial ad full screen content closed.");
        requestAds();
    };
    ad.onFailedToOpen = [this](const AdError& error) {
        logAdError("Interstitial ad failed to open full screen content with error : " +
                   error.message);
        requestAds();
    };
}

void InterAdmob::showAds() {
    // With an empty slot this does nothing. The null argument means that no reward callback is
    // passed.
    if (AdmobFullScreenAd* ad = _interstitialAd.held()) ad->show(nullptr);
}

// ---- Rewarded ----

RewardedAdmob::RewardedAdmob(AdmobSdk& sdk, AdScheduler& scheduler, std::string id)
    : scheduler_(scheduler), _rewardedAd(sdk, AdmobFormat::Rewarded, std::move(id)) {
    requestAds();
}

void RewardedAdmob::requestAds() {
    logLine("abc Loading the rewarded ad admob.");
    _rewardedAd.reload([this](std::unique_ptr<AdmobFullScreenAd> ad, std::optional<AdError> error) {
        onLoadDone(std::move(ad), std::move(error));
    });
}

void RewardedAdmob::onLoadDone(std::unique_ptr<AdmobFullScreenAd> ad,
                               std::optional<AdError> error) {
    if (!ad || error) {
        logAdError("abc Rewarded ad failed to load an ad with error : " + errorText(error));
        onAdFailedToLoad();
        scheduler_.ExecuteAfterTime(getDelayReload(), [this] { requestAds(); });
        return;
    }
    logLine("abc Rewarded ad loaded with response : " + ad->responseInfo());
    subscribe(_rewardedAd.hold(std::move(ad)));
    onAdLoaded();
}

// Stricter than the interstitial's test: a held ad must also say that it can still be shown.
bool RewardedAdmob::isReady() const {
    const AdmobFullScreenAd* ad = _rewardedAd.held();
    return ad && ad->canShowAd();
}

void RewardedAdmob::showAds() {
    // Cleared for each show, so a reward from an earlier video cannot hide the cancel of this one.
    rewarded = false;
    if (!isReady()) return;
    _rewardedAd.held()->show([this] {
        rewarded = true;
        onAdRewarded();
    });
}

void RewardedAdmob::subscribe(AdmobFullScreenAd& ad) {
    logCommonNotifications(ad, "Rewarded ad");
    ad.onClosed = [this] {
        // A reward reported just after the close still wins over the cancel.
        scheduler_.ExecuteAfterTime(CANCEL_CHECK_DELAY, [this] {
            // If the close comes at 10.0 s and the reward at 10.2 s, the check at 10.5 s finds the
            // flag set and stays silent. With no reward by then, it reports the cancel.
            if (!rewarded) onAdCancel();
        });
        logLine("Rewarded ad full screen content closed.");
        requestAds();
    };
    // Nothing was watched, so no late reward can arrive and the cancel is reported at once,
    // without the delay used after a close.
    ad.onFailedToOpen = [this](const AdError& error) {
        logAdError("Rewarded ad failed to open full screen content with error : " + error.message);
        requestAds();
        onAdCancel();
    };
}

// ---- App-open ----

OpenAdAdmob::OpenAdAdmob(AdmobSdk& sdk, AdScheduler& scheduler, std::string id)
    : scheduler_(scheduler), appOpenAd(sdk, AdmobFormat::AppOpen, std::move(id)) {
    requestAds();
}

void OpenAdAdmob::requestAds() {
    logLine("Loading the app open ad.");
    appOpenAd.reload([this](std::unique_ptr<AdmobFullScreenAd> ad, std::optional<AdError> error) {
        onLoadDone(std::move(ad), std::move(error));
    });
}

void OpenAdAdmob::onLoadDone(std::unique_ptr<AdmobFullScreenAd> ad, std::optional<AdError> error) {
    if (!ad || error) {
        logAdError("app open ad failed to load an ad with error : " + errorText(error));
        // Uses a fixed wait, so repeated failures do not stretch the time between attempts.
        scheduler_.ExecuteAfterTime(RETRY_DELAY, [this] { requestAds(); });
        return;
    }
    logLine("App open ad loaded with response : " + ad->responseInfo());
    subscribe(appOpenAd.hold(std::move(ad)));
}

bool OpenAdAdmob::canShowAds() const {
    // A null ad counts as not showable, so callers may ask at any time, also during a load.
    const AdmobFullScreenAd* ad = appOpenAd.held();
    return ad && ad->canShowAd();
}

void OpenAdAdmob::showAds() {
    if (AdmobFullScreenAd* ad = appOpenAd.held()) ad->show(nullptr);
}

void OpenAdAdmob::subscribe(AdmobFullScreenAd& ad) {
    logCommonNotifications(ad, "App open ad");
    ad.onClosed = [this] {
        logLine("App open ad full screen content closed.");
        requestAds();
    };
    // A failed show uses up the held ad just as a close does; asking for another keeps later
    // app-open chances alive.
    ad.onFailedToOpen = [this](const AdError& error) {
        logAdError("App open ad failed to open full screen content with error : " + error.message);
        requestAds();
    };
}

}  // namespace tess
