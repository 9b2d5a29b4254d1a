#include "ads/admob_full_screen.h"

#include <string>
#include <utility>

#include "ads/ad_log.h"
#include "engine/log.h"

namespace tess {
namespace {

std::string errorText(const std::optional<AdError>& error) {
    return error ? error->message : std::string("no ad");
}

// The notifications the three formats log alike, with their own name first.
void logCommonNotifications(AdmobFullScreenAd& ad, const std::string& name) {
    ad.onPaid = [name](int64_t value, const std::string& currency) {
        logLine(name + " paid " + std::to_string(value) + " " + currency + ".");
    };
    ad.onImpression = [name] { logLine(name + " recorded an impression."); };
    ad.onClicked = [name] { logLine(name + " was clicked."); };
    ad.onOpened = [name] { logLine(name + " full screen content opened."); };
}

// The SDK object goes first, then our hold on it.
void destroyHeld(std::unique_ptr<AdmobFullScreenAd>& held) {
    if (!held) return;
    held->destroy();
    held.reset();
}

}  // namespace

// ---- Interstitial ----

InterAdmob::InterAdmob(AdmobSdk& sdk, AdScheduler& scheduler, std::string id)
    : sdk_(sdk), scheduler_(scheduler), id(std::move(id)) {
    requestAds();
}

InterAdmob::~InterAdmob() {
    release();
}

void InterAdmob::release() {
    destroyHeld(_interstitialAd);
}

void InterAdmob::requestAds() {
    logLine("abc requestAds inter admob " + id);
    release();
    sdk_.load(AdmobFormat::Interstitial, id, AdRequest{},
              [this](std::unique_ptr<AdmobFullScreenAd> ad, std::optional<AdError> error) {
                  onLoadDone(std::move(ad), std::move(error));
              });
}

void InterAdmob::onLoadDone(std::unique_ptr<AdmobFullScreenAd> ad, std::optional<AdError> error) {
    if (!ad || error) {
        logAdError("abc interstitial ad failed to load an ad with error : " + errorText(error));
        onAdFailedToLoad();
        scheduler_.ExecuteAfterTime(getDelayReload(), [this] { requestAds(); });
        return;
    }
    logLine("abc Interstitial ad loaded with response : " + ad->responseInfo());
    release();
    _interstitialAd = std::move(ad);
    onAdLoaded();
    subscribe(*_interstitialAd);
}

void InterAdmob::subscribe(AdmobFullScreenAd& ad) {
    logCommonNotifications(ad, "Interstitial ad");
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
    if (_interstitialAd) _interstitialAd->show(nullptr);
}

// ---- Rewarded ----

RewardedAdmob::RewardedAdmob(AdmobSdk& sdk, AdScheduler& scheduler, std::string id)
    : sdk_(sdk), scheduler_(scheduler), id(std::move(id)) {
    requestAds();
}

RewardedAdmob::~RewardedAdmob() {
    release();
}

void RewardedAdmob::release() {
    destroyHeld(_rewardedAd);
}

void RewardedAdmob::requestAds() {
    release();
    logLine("abc Loading the rewarded ad admob.");
    sdk_.load(AdmobFormat::Rewarded, id, AdRequest{},
              [this](std::unique_ptr<AdmobFullScreenAd> ad, std::optional<AdError> error) {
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
    release();
    _rewardedAd = std::move(ad);
    subscribe(*_rewardedAd);
    onAdLoaded();
}

bool RewardedAdmob::isReady() const {
    return _rewardedAd && _rewardedAd->canShowAd();
}

void RewardedAdmob::showAds() {
    rewarded = false;
    if (!isReady()) return;
    _rewardedAd->show([this] {
        rewarded = true;
        onAdRewarded();
    });
}

void RewardedAdmob::subscribe(AdmobFullScreenAd& ad) {
    logCommonNotifications(ad, "Rewarded ad");
    ad.onClosed = [this] {
        // A reward reported just after the close still wins over the cancel.
        scheduler_.ExecuteAfterTime(CANCEL_CHECK_DELAY, [this] {
            if (!rewarded) onAdCancel();
        });
        logLine("Rewarded ad full screen content closed.");
        requestAds();
    };
    ad.onFailedToOpen = [this](const AdError& error) {
        logAdError("Rewarded ad failed to open full screen content with error : " + error.message);
        requestAds();
        onAdCancel();
    };
}

// ---- App-open ----

OpenAdAdmob::OpenAdAdmob(AdmobSdk& sdk, AdScheduler& scheduler, std::string id)
    : sdk_(sdk), scheduler_(scheduler), id(std::move(id)) {
    requestAds();
}

OpenAdAdmob::~OpenAdAdmob() {
    release();
}

void OpenAdAdmob::release() {
    destroyHeld(appOpenAd);
}

void OpenAdAdmob::requestAds() {
    release();
    logLine("Loading the app open ad.");
    sdk_.load(AdmobFormat::AppOpen, id, AdRequest{},
              [this](std::unique_ptr<AdmobFullScreenAd> ad, std::optional<AdError> error) {
                  onLoadDone(std::move(ad), std::move(error));
              });
}

void OpenAdAdmob::onLoadDone(std::unique_ptr<AdmobFullScreenAd> ad, std::optional<AdError> error) {
    if (!ad || error) {
        logAdError("app open ad failed to load an ad with error : " + errorText(error));
        scheduler_.ExecuteAfterTime(RETRY_DELAY, [this] { requestAds(); });
        return;
    }
    logLine("App open ad loaded with response : " + ad->responseInfo());
    release();
    appOpenAd = std::move(ad);
    subscribe(*appOpenAd);
}

bool OpenAdAdmob::canShowAds() const {
    return appOpenAd && appOpenAd->canShowAd();
}

void OpenAdAdmob::showAds() {
    if (appOpenAd) appOpenAd->show(nullptr);
}

void OpenAdAdmob::subscribe(AdmobFullScreenAd& ad) {
    logCommonNotifications(ad, "App open ad");
    ad.onClosed = [this] {
        logLine("App open ad full screen content closed.");
        requestAds();
    };
    ad.onFailedToOpen = [this](const AdError& error) {
        logAdError("App open ad failed to open full screen content with error : " + error.message);
        requestAds();
    };
}

}  // namespace tess
