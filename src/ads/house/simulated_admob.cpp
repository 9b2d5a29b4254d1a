/*
 * Serves AdMob's calls from the house ad server instead of a network. Every load is a server
 * fetch: a creative becomes an ad object or a banner's content, and an empty answer becomes the
 * error from admobLoadError. Showing hands the creative to the server's display, and what the
 * display reports comes back through the server's report. Callbacks that touch an ad or banner are
 * wrapped by its life_ guard, since the game may drop the object while an answer is pending. Ads
 * and banners hold references, so the server must outlive them.
 */
#include "ads/house/simulated_admob.h"

#include <utility>

namespace tess {
namespace {

// Interstitial leaves the switch for the final return, which also catches any value outside the
// enum. Without a default case, compiler warnings can still point at a newly added format.
HouseAdKind kindOf(AdmobFormat format) {
    switch (format) {
        case AdmobFormat::Rewarded:
            return HouseAdKind::Rewarded;
        case AdmobFormat::AppOpen:
            return HouseAdKind::AppOpen;
        case AdmobFormat::Interstitial:
            break;
    }
    return HouseAdKind::Interstitial;
}

class SimulatedAdmobAd final : public AdmobFullScreenAd {
  public:
    SimulatedAdmobAd(HouseAdServer& server, AdmobFormat format, HouseCreative creative)
        : server_(server), format_(format), creative_(std::move(creative)) {}

    bool canShowAd() const override { return !used_; }
    std::string responseInfo() const override { return "house:" + creative_.title; }
    void destroy() override {}

    void show(std::function<void()> onUserEarnedReward) override {
        HouseAdDisplay* display = server_.display();
        // The display is looked up on each show, so an ad loaded while there was no screen can
        // still be shown once there is one.
        if (used_ || !display) {
            failToOpen(used_ ? "The ad has already been shown." : "No screen to show the ad on.");
            return;
        }
        // Set before the display is asked and taken back if it refuses, so canShowAd() is already
        // false during the call. After "Another ad is showing." it is true again and the same ad
        // can be retried.
        used_ = true;
        HouseAdShow show;
        show.kind = kindOf(format_);
        // Copied rather than moved, because a refused show must leave the ad its creative for the
        // next try.
        show.creative = creative_;
        show.seconds = server_.settings().videoSeconds;
        // The display may outlive this ad: what it reports is checked
        // against the ad's life when handled.
        HouseAdServer* server = &server_;
        const auto opened = life_.guard([this] {
            notify(onOpened);
            notify(onImpression);
            // The amount is zero, so paid handlers run as they would for a real ad without adding
            // any revenue.
            if (const auto paid = onPaid) paid(0, "USD");
        });
        // The reward is the show's own callback, not a notification of the
        // ad: it arrives even when the ad was let go at its close.
        const std::function<void()> rewarded = [reward = std::move(onUserEarnedReward)] {
            if (reward) reward();
        };
        const auto closed = life_.guard([this] { notify(onClosed); });
        show.onOpened = [server, opened] { server->report(opened); };
        show.onRewardEarned = [server, rewarded] { server->report(rewarded); };
        show.onClosed = [server, closed] { server->report(closed); };
        if (!display->showFullScreen(std::move(show))) {
            used_ = false;
            failToOpen("Another ad is showing.");
        }
    }

  private:
    // From a copy: the handler may destroy this ad.
    static void notify(const std::function<void()>& handler) {
        if (const std::function<void()> copy = handler) copy();
    }
    void failToOpen(const std::string& why) {
        // The failure goes through the server like the other events, and the guard ties it to this
        // ad's life. All the refusals carry the same code; only the text tells them apart.
        server_.report(life_.guard([this, why] {
            if (const auto failed = onFailedToOpen)
                failed({SimulatedAdmob::ERROR_ALREADY_USED, why});
        }));
    }

    HouseAdServer& server_;
    AdmobFormat format_;
    HouseCreative creative_;
    bool used_ = false;
    // Declared last and so destroyed first, before the members that guarded callbacks read.
    SdkObjectLife life_;
};

}  // namespace

// Called once a fetch has come back without a creative, so it only picks the reason: "" gives code
// 1, while any other unit gives code 3.
AdError admobLoadError(const std::string& unit) {
    if (unit.empty())
        return {SimulatedAdmob::ERROR_INVALID_REQUEST, "Invalid request: no ad unit id."};
    return {SimulatedAdmob::ERROR_NO_FILL, "No fill."};
}

void SimulatedAdmob::load(AdmobFormat format, const std::string& unit, const AdRequest&,
                          AdmobLoadCompletion completion) {
    // The completion runs once per answer and is called unchecked, so it must not be empty. The
    // lambda captures this without a guard: the SDK object has to exist until the server answers.
    server_.fetch(unit, [this, format, unit, completion = std::move(completion)](
                            std::optional<HouseCreative> creative) {
        if (!creative) {
            completion(nullptr, admobLoadError(unit));
            return;
        }
        // The ad gets the server, not this SDK object, and does not depend on the latter
        // afterwards.
        completion(std::make_unique<SimulatedAdmobAd>(server_, format, std::move(*creative)),
                   std::nullopt);
    });
}

// Kept outside the unnamed namespace because the friend declaration in SimulatedAdmob names
// tess::SimulatedAdmobBanner. Moved inside, it would be a different class with no access to
// server_ and bannerRequests_.
class SimulatedAdmobBanner final : public AdmobBannerView {
  public:
    SimulatedAdmobBanner(SimulatedAdmob& sdk, std::string unit)
        : sdk_(sdk), unit_(std::move(unit)) {}
    ~SimulatedAdmobBanner() override {
        // hideBanner() does not say which banner it means, so one that had nothing to show leaves
        // the display alone when it goes.
        if (visible_ && creative_) hideOnScreen();
    }

    void load(const AdRequest& request) override {
        // Recorded before the fetch, so requests that end unfilled are listed too.
        sdk_.bannerRequests_.push_back(request);
        sdk_.server_.fetch(unit_, life_.guard([this](std::optional<HouseCreative> creative) {
            if (!creative) {
                if (const auto failed = onFailedToLoad) failed(admobLoadError(unit_));
                return;
            }
            // An unfilled reload returns before this point, so the earlier creative stays.
            // Whichever comes second, the fill or show(), draws the banner: after show() then
            // fill, visible_ is already true and the next line draws it.
            creative_ = std::move(creative);
            if (visible_) showOnScreen();
            if (const auto loaded = onLoaded) loaded("house:" + creative_->title);
            if (const auto impression = onImpression) impression();
        }));
    }
    void show() override {
        visible_ = true;
        if (creative_) showOnScreen();
    }
    void hide() override {
        visible_ = false;
        hideOnScreen();
    }

  private:
    void showOnScreen() {
        if (HouseAdDisplay* display = sdk_.server_.display()) display->showBanner(*creative_);
    }
    void hideOnScreen() {
        if (HouseAdDisplay* display = sdk_.server_.display()) display->hideBanner();
    }

    SimulatedAdmob& sdk_;
    std::string unit_;
    std::optional<HouseCreative> creative_;
    bool visible_ = false;
    SdkObjectLife life_;
};

// The position flag is ignored. The banner refers back to this SDK object for the server and the
// request list, so it must not outlive it.
std::unique_ptr<AdmobBannerView> SimulatedAdmob::createBannerView(const std::string& unit, bool) {
    return std::make_unique<SimulatedAdmobBanner>(*this, unit);
}

namespace {

class SimulatedNativeAd final : public AdmobNativeAd {
  public:
    explicit SimulatedNativeAd(HouseCreative creative) : creative_(std::move(creative)) {}
    std::string headline() const override { return creative_.title; }
    std::string body() const override { return creative_.body; }
    std::string callToAction() const override { return creative_.callToAction; }
    std::optional<AdTexture> iconTexture() const override {
        return AdTexture{creative_.icon, 140, 140};
    }
    // An empty list means there is no main image; the icon is the only picture this ad offers.
    std::vector<std::optional<AdTexture>> imageTextures() const override { return {}; }
    // Our own promotion: no third party's choices to show.
    std::optional<AdTexture> adChoicesLogoTexture() const override { return std::nullopt; }
    // The register calls report success for any object and keep nothing of it.
    bool registerAdChoicesLogo(const GameObject&) override { return true; }
    bool registerHeadline(const GameObject&) override { return true; }
    bool registerBody(const GameObject&) override { return true; }
    bool registerIconImage(const GameObject&) override { return true; }
    bool registerCallToAction(const GameObject&) override { return true; }

  private:
    HouseCreative creative_;
};

}  // namespace

void SimulatedAdmob::loadNative(const std::string& unit, const AdRequest&,
                                std::function<void(std::unique_ptr<AdmobNativeAd>)> onLoaded,
                                std::function<void(const AdError&)> onFailedToLoad) {
    // Exactly one of the two callbacks runs for an answer. Neither is checked first, so both must
    // be set; calling an empty std::function throws.
    server_.fetch(
        unit, [unit, onLoaded = std::move(onLoaded),
               onFailedToLoad = std::move(onFailedToLoad)](std::optional<HouseCreative> creative) {
            if (creative) {
                onLoaded(std::make_unique<SimulatedNativeAd>(std::move(*creative)));
            } else {
                onFailedToLoad(admobLoadError(unit));
            }
        });
}

}  // namespace tess
