/*
 * Keeps an ad in stock for each of MAX's full-screen formats. The constructors wire everything:
 * the first load follows initialisation, a closed or failed show loads again at once, and a failed
 * load retries after a delay. The callbacks capture the adapter and are not removed here, so it
 * must outlive their use by the SDK and the scheduler.
 */
#include "ads/max_full_screen.h"

#include <utility>

#include "engine/log.h"

namespace tess {

// ---- Interstitial ----

InterMax::InterMax(MaxSdk& sdk, AdScheduler& scheduler, std::string id)
    : sdk_(sdk), scheduler_(scheduler), id(std::move(id)) {
    // In this body id means the moved-from parameter, not the member. The callbacks reach the
    // member through requestAds().
    MaxFullScreenListeners listeners;
    listeners.onLoaded = [this] {
        logLine("abc max inter loaded");
        onAdLoaded();
    };
    listeners.onLoadFailed = [this](const AdError&) {
        logLine("abc max inter load failed");
        onAdFailedToLoad();
        // The delay is read after onAdFailedToLoad(), so anything that call changes in it applies
        // to this retry.
        scheduler_.ExecuteAfterTime(getDelayReload(), [this] { requestAds(); });
    };
    listeners.onHidden = [this] { requestAds(); };
    listeners.onDisplayFailed = [this](const AdError&) { requestAds(); };
    sdk_.addListeners(MaxFormat::Interstitial, std::move(listeners));
    sdk_.addInitializedListener([this] { requestAds(); });
}

void InterMax::requestAds() {
    logLine("abc request max inter");
    sdk_.loadAd(MaxFormat::Interstitial, id);
}

bool InterMax::isReady() const {
    return sdk_.isReady(MaxFormat::Interstitial, id);
}

void InterMax::showAds() {
    // With no ad ready the call ends here, without a display failure and so without a reload.
    if (isReady()) sdk_.showAd(MaxFormat::Interstitial, id);
}

// ---- Rewarded ----

RewardedMax::RewardedMax(MaxSdk& sdk, AdScheduler& scheduler, std::string id)
    : sdk_(sdk), scheduler_(scheduler), id(std::move(id)) {
    MaxFullScreenListeners listeners;
    listeners.onLoaded = [this] { onAdLoaded(); };
    listeners.onLoadFailed = [this](const AdError&) {
        onAdFailedToLoad();
        scheduler_.ExecuteAfterTime(getDelayReload(), [this] { requestAds(); });
    };
    listeners.onHidden = [this] {
        requestAds();
        // The reward may arrive after the close, so cancelling waits. With a delay of 0.5, a
        // reward 0.2 after the close sets rewarded in time and onAdCancel() is not called.
        scheduler_.ExecuteAfterTime(CANCEL_CHECK_DELAY, [this] {
            if (!rewarded) onAdCancel();
        });
    };
    listeners.onDisplayFailed = [this](const AdError&) { requestAds(); };
    listeners.onReceivedReward = [this] {
        rewarded = true;
        onAdRewarded();
    };
    sdk_.addListeners(MaxFormat::Rewarded, std::move(listeners));
    sdk_.addInitializedListener([this] { requestAds(); });
}

void RewardedMax::requestAds() {
    sdk_.loadAd(MaxFormat::Rewarded, id);
}

bool RewardedMax::isReady() const {
    return sdk_.isReady(MaxFormat::Rewarded, id);
}

void RewardedMax::showAds() {
    // Cleared before each show, or the last show's reward would hide a cancel. Readiness is not
    // checked here: a display failure reported by the SDK starts the reload.
    rewarded = false;
    sdk_.showAd(MaxFormat::Rewarded, id);
}

// ---- App-open ----

OpenAdMax::OpenAdMax(MaxSdk& sdk, AdScheduler& scheduler, std::string id)
    : sdk_(sdk), scheduler_(scheduler), id(std::move(id)) {
    MaxFullScreenListeners listeners;
    listeners.onLoadFailed = [this](const AdError&) {
        // Uses the fixed RETRY_DELAY of 30, where the other two adapters ask getDelayReload().
        scheduler_.ExecuteAfterTime(RETRY_DELAY, [this] { requestAds(); });
    };
    listeners.onHidden = [this] { requestAds(); };
    listeners.onDisplayFailed = [this](const AdError&) { requestAds(); };
    sdk_.addListeners(MaxFormat::AppOpen, std::move(listeners));
    sdk_.addInitializedListener([this] { requestAds(); });
}

void OpenAdMax::requestAds() {
    sdk_.loadAd(MaxFormat::AppOpen, id);
}

bool OpenAdMax::canShowAds() const {
    return sdk_.isReady(MaxFormat::AppOpen, id);
}

void OpenAdMax::showAds() {
    sdk_.showAd(MaxFormat::AppOpen, id);
}

}  // namespace tess
