/*
 * Plays the Yandex ads SDK with separate loader, ad and banner objects over the house ad server. A
 * loader turns each fetched creative into an ad and passes ownership to its onAdLoaded handler;
 * the ad then runs its show on the server's display. A banner fetches for itself and redraws
 * whenever its fill or visibility changes. Callbacks into these objects are guarded by their
 * life_, while the server they refer to must outlive them all.
 */
#include "ads/house/simulated_yandex.h"

#include <optional>
#include <utility>

namespace tess {
namespace {

HouseAdKind kindOf(YandexFormat format) {
    switch (format) {
        case YandexFormat::Rewarded:
            return HouseAdKind::Rewarded;
        case YandexFormat::AppOpen:
            return HouseAdKind::AppOpen;
        case YandexFormat::Interstitial:
            break;
    }
    return HouseAdKind::Interstitial;
}

// Picks the error after an unfilled fetch: "" gives code 2, any other unit gives code 4.
AdError loadError(const std::string& unit) {
    if (unit.empty())
        return {SimulatedYandex::ERROR_INVALID_REQUEST, "Invalid request: empty block id"};
    return {SimulatedYandex::ERROR_NO_FILL,
            "Ad request completed successfully, but there are no ads available."};
}

// From a copy: the handler may destroy the object it belongs to.
void notify(const std::function<void()>& handler) {
    if (const std::function<void()> copy = handler) copy();
}

class SimulatedYandexAd final : public YandexFullScreenAd {
  public:
    SimulatedYandexAd(HouseAdServer& server, YandexFormat format, HouseCreative creative)
        : server_(server), format_(format), creative_(std::move(creative)) {}

    void destroy() override {}
    void show() override {
        HouseAdDisplay* display = server_.display();
        // Both reasons share one message, so the handler cannot tell a used ad from a missing
        // screen.
        if (shown_ || !display) {
            failToShow("The ad has already been shown or cannot be shown.");
            return;
        }
        HouseAdServer* server = &server_;
        const auto opened = life_.guard([this] {
            notify(onShown);
            notify(onImpression);
        });
        // Rewards are granted by the network, not the ad object: a reward
        // reported after the dismissal reaches the handler set for this show.
        const std::function<void()> rewarded = [handler = onRewarded] { notify(handler); };
        // onDismissed is read on delivery, so a handler assigned after show() still counts.
        // onRewarded was copied above, so a later assignment does not affect this show.
        const auto dismissed = life_.guard([this] { notify(onDismissed); });
        HouseAdShow show;
        show.kind = kindOf(format_);
        show.creative = creative_;
        show.seconds = server_.settings().videoSeconds;
        // These callbacks hold the server and the wrapped handlers, not the ad itself, because the
        // display may keep them after the ad is gone.
        show.onOpened = [server, opened] { server->report(opened); };
        show.onRewardEarned = [server, rewarded] { server->report(rewarded); };
        show.onClosed = [server, dismissed] { server->report(dismissed); };
        if (!display->showFullScreen(std::move(show))) {
            failToShow("Another ad is showing.");
            return;
        }
        // Set only once the display has accepted. A refused ad keeps its creative, which was
        // copied into the show, and can be tried again.
        shown_ = true;
    }

  private:
    void failToShow(const std::string& why) {
        server_.report(life_.guard([this, why] {
            if (const auto failed = onFailedToShow)
                failed({SimulatedYandex::ERROR_INVALID_REQUEST, why});
        }));
    }

    HouseAdServer& server_;
    YandexFormat format_;
    HouseCreative creative_;
    bool shown_ = false;
    SdkObjectLife life_;
};

class SimulatedYandexLoader final : public YandexAdLoader {
  public:
    SimulatedYandexLoader(HouseAdServer& server, YandexFormat format)
        : server_(server), format_(format) {}

    void loadAd(const std::string& unit) override {
        // The guard ties the answer to the loader, so the owner has to keep the loader until a
        // handler runs. The unit travels with the request, which lets one loader serve several
        // units.
        server_.fetch(unit, life_.guard([this, unit](std::optional<HouseCreative> creative) {
            if (!creative) {
                if (const auto failed = onAdFailedToLoad) failed(loadError(unit));
                return;
            }
            // With no handler set there is nobody to own the ad, so none is made and the creative
            // is dropped.
            if (const auto loaded = onAdLoaded) {
                loaded(std::make_unique<SimulatedYandexAd>(server_, format_, std::move(*creative)));
            }
        }));
    }

  private:
    HouseAdServer& server_;
    YandexFormat format_;
    SdkObjectLife life_;
};

class SimulatedYandexBanner final : public YandexBanner {
  public:
    SimulatedYandexBanner(HouseAdServer& server, std::string unit)
        : server_(server), unit_(std::move(unit)) {}
    // Runs the same teardown as an explicit destroy(), which does nothing the second time.
    ~SimulatedYandexBanner() override { destroy(); }

    void load(const AdRequest&) override {
        if (destroyed_) return;
        server_.fetch(unit_, life_.guard([this](std::optional<HouseCreative> creative) {
            // Checked again because destroy() leaves the object alive: the guard alone would let a
            // late answer draw a destroyed banner.
            if (destroyed_) return;
            if (!creative) {
                if (const auto failed = onFailedToLoad) failed(loadError(unit_));
                return;
            }
            // The creative is stored and drawn before onLoaded. An unfilled answer returns earlier
            // and leaves any previous creative in place.
            creative_ = std::move(creative);
            refreshOnScreen();
            notify(onLoaded);
            notify(onImpression);
        }));
    }
    void show() override {
        visible_ = true;
        refreshOnScreen();
    }
    void hide() override {
        visible_ = false;
        refreshOnScreen();
    }
    void destroy() override {
        if (destroyed_) return;
        destroyed_ = true;
        // Only a banner that had something to show clears the display; hideBanner() carries no
        // unit, so an unfilled one stays out of it.
        if (visible_ && creative_) {
            if (HouseAdDisplay* display = server_.display()) display->hideBanner();
        }
    }

  private:
    void refreshOnScreen() {
        HouseAdDisplay* display = server_.display();
        if (!display || destroyed_) return;
        // Visible but not yet filled matches neither branch, so the display is left as it is. For
        // example, show() before the fill draws nothing, and the refresh after the fill then calls
        // showBanner.
        if (visible_ && creative_) {
            display->showBanner(*creative_);
        } else if (!visible_) {
            display->hideBanner();
        }
    }

    HouseAdServer& server_;
    std::string unit_;
    std::optional<HouseCreative> creative_;
    bool visible_ = false;
    bool destroyed_ = false;
    SdkObjectLife life_;
};

}  // namespace

// Loaders and banners are given the server rather than this object, so they do not depend on it
// once created.
std::unique_ptr<YandexAdLoader> SimulatedYandex::createLoader(YandexFormat format) {
    return std::make_unique<SimulatedYandexLoader>(server_, format);
}

// Both size arguments are ignored; the display gets the creative alone.
std::unique_ptr<YandexBanner> SimulatedYandex::createBanner(const std::string& unit, int, int) {
    return std::make_unique<SimulatedYandexBanner>(server_, unit);
}

}  // namespace tess
