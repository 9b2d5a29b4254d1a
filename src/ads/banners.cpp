/*
 * Turns banner requests into calls on each network's SDK, and the SDK's callbacks into log lines
 * and timed reloads. A load callback does not reload directly: it books requestAds with the
 * scheduler, so the next attempt comes on game time. The MAX and Yandex adapters also remember
 * whether the banner should be visible, because their SDK banner may not exist yet or may be
 * replaced later. The AdMob adapter needs no such flag, since it passes show and hide straight to
 * its single view.
 */
#include "ads/banners.h"

#include <array>
#include <cstdint>
#include <random>
#include <utility>

#include "ads/ad_log.h"
#include "engine/log.h"

namespace tess {

// ---- AdMob ----

std::string randomUuid(Random& random) {
    static constexpr char HEX[] = "0123456789abcdef";
    // The identifier is built as 32 separate hex digits, each an index into HEX, before the two
    // digits fixed by the format are overwritten.
    std::array<int, 32> digits{};
    for (int& digit : digits) digit = random.randInt(0, 16);
    digits[12] = 4;                     // version 4
    // Only the two low random bits survive, so this digit is 8, 9, a or b: a drawn 14 gives 14 & 3
    // = 2, and 8 + 2 = 10 is written as a.
    digits[16] = 8 + (digits[16] & 3);  // the RFC 4122 variant
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        // Hyphens before these digits cut the text into groups of 8, 4, 4, 4 and 12.
        if (i == 8 || i == 12 || i == 16 || i == 20) text += '-';
        text += HEX[digits[i]];
    }
    return text;
}

// The view is built from this->id because the parameter of the same name has already been moved
// from, which relies on id being declared before _bannerView. The callbacks are attached before
// the first load so that its outcome is not missed.
BannerAdmob::BannerAdmob(AdmobSdk& sdk, AdScheduler& scheduler, std::string id, bool bottom)
    : scheduler_(scheduler),
      id(std::move(id)),
      _bannerView(sdk.createBannerView(this->id, bottom)),
      uuidSource_(std::random_device{}()) {
    subscribe();
    requestAds();
}

void BannerAdmob::requestAds() {
    logLine("abc Loading banner ad.");
    _bannerView->load(AdRequest{});
}

// Each call draws a new request identifier. If this load fails, the retry goes through requestAds
// and so asks for a plain banner.
void BannerAdmob::requestCollapse() {
    AdRequest request;
    request.extras["collapsible"] = "bottom";
    request.extras["collapsible_request_id"] = randomUuid(uuidSource_);
    logLine("abc Loading collap banner ad.");
    _bannerView->load(request);
}

void BannerAdmob::subscribe() {
    AdmobBannerView& view = *_bannerView;
    view.onLoaded = [](const std::string& response) {
        logLine("abc Banner view loaded an ad with response : " + response);
    };
    view.onFailedToLoad = [this](const AdError& error) {
        logAdError("abc Banner view failed to load an ad with error : " + error.message);
        scheduler_.ExecuteAfterTime(BANNER_RETRY_DELAY, [this] { requestAds(); });
    };
    view.onPaid = [](int64_t, const std::string&) {};
    view.onImpression = [] { logLine("abc Banner view recorded an impression."); };
    view.onClicked = [] { logLine("abc Banner view was clicked."); };
    view.onOpened = [] { logLine("abc Banner view full screen content opened."); };
    view.onClosed = [] { logLine("abc Banner view full screen content closed."); };
}

// ---- MAX ----

BannerMax::BannerMax(MaxSdk& sdk, AdScheduler& scheduler, std::string id, bool bottom)
    : sdk_(sdk),
      scheduler_(scheduler),
      id(std::move(id)),
      position_(bottom ? MaxBannerPosition::BottomCentre : MaxBannerPosition::TopCentre) {
    sdk_.addInitializedListener([this] { createBanner(); });
}

// A repeated initialisation notice stops at the flag, so the banner is created and its listeners
// are added only once.
void BannerMax::createBanner() {
    if (inited) return;
    inited = true;
    logLine("abc max CreateBanner banner");
    sdk_.createBanner(id, position_);
    sdk_.setBannerBackgroundColor(id, Color{1, 1, 1, 1});
    MaxBannerListeners listeners;
    listeners.onLoaded = [this] {
        logLine("abc max OnBannerAdLoadedEvent");
        // A show asked for before the SDK was ready takes effect now.
        if (isShowing) showAds();
    };
    listeners.onLoadFailed = [this](const AdError&) {
        logLine("abc max OnBannerAdLoadFailedEvent");
        scheduler_.ExecuteAfterTime(BANNER_RETRY_DELAY, [this] { requestAds(); });
    };
    listeners.onClicked = [] { logLine("abc max OnBannerAdClickedEvent"); };
    listeners.onRevenuePaid = [] { logLine("abc max OnBannerAdRevenuePaidEvent"); };
    listeners.onExpanded = [] { logLine("abc max OnBannerAdExpandedEvent"); };
    listeners.onCollapsed = [] { logLine("abc max OnBannerAdCollapsedEvent"); };
    sdk_.addBannerListeners(std::move(listeners));
}

void BannerMax::requestAds() {
    logLine("abc max request banner");
    sdk_.loadBanner(id);
}

void BannerMax::showAds() {
    logLine("abc max show banner");
    isShowing = true;
    sdk_.showBanner(id);
}

// Clearing the flag keeps a later load from bringing the hidden banner back, since onLoaded shows
// it again whenever the flag is set.
void BannerMax::hideAds() {
    isShowing = false;
    sdk_.hideBanner(id);
}

// ---- Yandex ----

BannerYandex::BannerYandex(YandexSdk& sdk, AdScheduler& scheduler, std::string id, bool /*bottom*/)
    : sdk_(sdk), scheduler_(scheduler), id(std::move(id)) {
    requestAds();
}

BannerYandex::~BannerYandex() {
    if (banner) banner->destroy();
}

// The callbacks lead back here through a timer, so they do not destroy the banner object that is
// still running them. With a load that takes 1 second, the replacement is requested 61 seconds
// after the first request.
void BannerYandex::requestAds() {
    if (banner) banner->destroy();
    banner = sdk_.createBanner(id, WIDTH, HEIGHT);
    YandexBanner& created = *banner;
    created.onLoaded = [this] {
        scheduler_.ExecuteAfterTime(REFRESH_INTERVAL, [this] { requestAds(); });
    };
    created.onFailedToLoad = [this](const AdError&) {
        scheduler_.ExecuteAfterTime(BANNER_RETRY_DELAY, [this] { requestAds(); });
    };
    created.onReturnedToApplication = [] {};
    created.onLeftApplication = [] {};
    created.onClicked = [] {};
    created.onImpression = [] {};
    if (isShowing_) created.show();
    // Loading comes last, once the callbacks and the visibility are in place.
    created.load(AdRequest{});
}

void BannerYandex::showAds() {
    isShowing_ = true;
    if (banner) banner->show();
}

void BannerYandex::hideAds() {
    isShowing_ = false;
    if (banner) banner->hide();
}

}  // namespace tess
