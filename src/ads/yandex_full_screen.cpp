/*
 * Runs the load, show and reload cycle for three kinds of full-screen ad. Each constructor sets
 * its loader's callbacks before requesting the first ad, so they are in place for whatever result
 * comes. A loaded ad is held until it is shown and closed, or until a new request replaces it; a
 * failed load is retried through the scheduler. The interstitial and rewarded adapters take their
 * wait from the shared doubling rule, the app-open adapter uses a fixed one.
 */
#include "ads/yandex_full_screen.h"

#include <utility>

#include "engine/log.h"

namespace tess {
namespace {

// Calls the SDK's destroy before freeing the object, and accepts an empty holder, so release may
// run any number of times.
void destroyHeld(std::unique_ptr<YandexFullScreenAd>& held) {
    if (!held) return;
    held->destroy();
    held.reset();
}

// Clicked, shown and impression do nothing.
void ignoreQuietNotifications(YandexFullScreenAd& ad) {
    ad.onClicked = [] {};
    ad.onShown = [] {};
    ad.onImpression = [] {};
}

}  // namespace

// ---- Interstitial ----

InterYandex::InterYandex(YandexSdk& sdk, AdScheduler& scheduler, std::string id)
    : scheduler_(scheduler),
      id(std::move(id)),
      interstitialAdLoader(sdk.createLoader(YandexFormat::Interstitial)) {
    interstitialAdLoader->onAdLoaded = [this](std::unique_ptr<YandexFullScreenAd> ad) {
        release();
        interstitial = std::move(ad);
        // This is the adapter's inherited method, not the loader's callback of the same name; it
        // resets the failure count.
        onAdLoaded();
        ignoreQuietNotifications(*interstitial);
        interstitial->onDismissed = [this] {
            release();
            requestAds();
        };
        interstitial->onFailedToShow = [this](const AdError&) { requestAds(); };
    };
    interstitialAdLoader->onAdFailedToLoad = [this](const AdError&) {
        // The failure must be counted before the delay is read: the first one makes the count 1
        // and the wait 2 s, the third in a row 8 s.
        onAdFailedToLoad();
        scheduler_.ExecuteAfterTime(getDelayReload(), [this] { requestAds(); });
    };
    requestAds();
}

InterYandex::~InterYandex() {
    // Freeing the pointer alone would skip the SDK's destroy call.
    release();
}

void InterYandex::release() {
    destroyHeld(interstitial);
}

void InterYandex::requestAds() {
    release();
    interstitialAdLoader->loadAd(id);
}

void InterYandex::showAds() {
    // With no ad held this does nothing. A shown ad stays held until it closes, so isReady remains
    // true while it is on screen.
    if (interstitial) interstitial->show();
}

// ---- Rewarded ----

RewardedYandex::RewardedYandex(YandexSdk& sdk, AdScheduler& scheduler, std::string id)
    : scheduler_(scheduler),
      id(std::move(id)),
      rewardedAdLoader(sdk.createLoader(YandexFormat::Rewarded)) {
    rewardedAdLoader->onAdLoaded = [this](std::unique_ptr<YandexFullScreenAd> ad) {
        release();
        rewardedAd = std::move(ad);
        onAdLoaded();
    };
    rewardedAdLoader->onAdFailedToLoad = [this](const AdError&) {
        onAdFailedToLoad();
        scheduler_.ExecuteAfterTime(getDelayReload(), [this] { requestAds(); });
    };
    requestAds();
}

RewardedYandex::~RewardedYandex() {
    release();
}

void RewardedYandex::release() {
    destroyHeld(rewardedAd);
}

void RewardedYandex::requestAds() {
    release();
    rewardedAdLoader->loadAd(id);
}

void RewardedYandex::showAds() {
    // Cleared for each show, even when no ad is held, because the check after dismissal reads it
    // to tell a cancelled view from a rewarded one.
    rewarded = false;
    if (!rewardedAd) return;
    ignoreQuietNotifications(*rewardedAd);
    // Unlike the interstitial, whose handlers are set on load, this ad gets them just before it is
    // shown.
    rewardedAd->onFailedToShow = [this](const AdError&) { requestAds(); };
    rewardedAd->onDismissed = [this] {
        requestAds();
        scheduler_.ExecuteAfterTime(CANCEL_CHECK_DELAY, [this] {
            if (!rewarded) onAdCancel();
        });
    };
    rewardedAd->onRewarded = [this] {
        onAdRewarded();
        rewarded = true;
    };
    rewardedAd->show();
}

// ---- App-open ----

OpenAdYandex::OpenAdYandex(YandexSdk& sdk, AdScheduler& scheduler, std::string id)
    : scheduler_(scheduler),
      id(std::move(id)),
      appOpenAdLoader(sdk.createLoader(YandexFormat::AppOpen)) {
    appOpenAdLoader->onAdLoaded = [this](std::unique_ptr<YandexFullScreenAd> ad) {
        logLine("abc yandex open ad loaded");
        release();
        appOpenAd = std::move(ad);
    };
    appOpenAdLoader->onAdFailedToLoad = [this](const AdError& error) {
        logLine("abc yandex open ad load failed " + error.message);
        // The wait is the same after every failure, so no count is kept here.
        scheduler_.ExecuteAfterTime(RETRY_DELAY, [this] { requestAds(); });
    };
    requestAds();
}

OpenAdYandex::~OpenAdYandex() {
    release();
}

void OpenAdYandex::release() {
    destroyHeld(appOpenAd);
}

void OpenAdYandex::requestAds() {
    release();
    appOpenAdLoader->loadAd(id);
    logLine("abc yandex open ad call load");
}

void OpenAdYandex::showAds() {
    logLine("abc yandex open ad call show");
    if (!appOpenAd) return;
    ignoreQuietNotifications(*appOpenAd);
    appOpenAd->onFailedToShow = [this](const AdError&) { requestAds(); };
    appOpenAd->onDismissed = [this] { requestAds(); };
    appOpenAd->show();
}

}  // namespace tess
