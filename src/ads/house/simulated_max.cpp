/*
 * Plays the MAX SDK by keeping ads and banners inside one object and telling events to lists of
 * listeners. A full-screen load puts a creative in ready_, and an accepted show takes it out
 * again. Its events reach every listener of the format without naming the unit. For banners, the
 * fill and the wish to be visible arrive in either order and meet in refreshBannerOnScreen.
 * Pending server answers capture this object unguarded, so it must outlive them.
 */
#include "ads/house/simulated_max.h"

namespace tess {
namespace {

HouseAdKind kindOf(MaxFormat format) {
    switch (format) {
        case MaxFormat::Rewarded:
            return HouseAdKind::Rewarded;
        case MaxFormat::AppOpen:
            return HouseAdKind::AppOpen;
        case MaxFormat::Interstitial:
            break;
    }
    return HouseAdKind::Interstitial;
}

// The unit decides the reason: "" gives -5603, any other unit gives 204.
AdError loadError(const std::string& unit) {
    if (unit.empty()) return {SimulatedMax::ERROR_INVALID_AD_UNIT, "Invalid ad unit identifier"};
    return {SimulatedMax::ERROR_NO_FILL, "No Fill"};
}

}  // namespace

void SimulatedMax::addInitializedListener(std::function<void()> listener) {
    initListeners_.push_back(std::move(listener));
}

void SimulatedMax::initializeSdk() {
    // initializing_ is never cleared, so a second call does nothing, whether it comes during the
    // latency or after it. Listeners are told once; one added after that is stored but not called.
    if (initializing_ || initialized_) return;
    initializing_ = true;
    server_.reportAfter(server_.settings().latency, [this] {
        // Set before the listeners run, so isInitialized() is already true inside them.
        initialized_ = true;
        // A copy: a listener may add listeners.
        const std::vector<std::function<void()>> listeners = initListeners_;
        for (const std::function<void()>& listener : listeners) listener();
    });
}

// The list is copied when the report is handled, not when the event happens, so a listener added
// in between hears it too. The copy also lets a listener add others without upsetting the loop.
// Being defined here, the template can only be used in this source file.
template <class Pick>
void SimulatedMax::tellFormat(MaxFormat format, Pick pick) {
    server_.report([this, format, pick] {
        const std::vector<MaxFullScreenListeners> listeners = listenersOf(format);
        for (const MaxFullScreenListeners& listener : listeners) pick(listener);
    });
}

void SimulatedMax::addListeners(MaxFormat format, MaxFullScreenListeners listeners) {
    listenersOf(format).push_back(std::move(listeners));
}

void SimulatedMax::loadAd(MaxFormat format, const std::string& unit) {
    server_.fetch(unit, [this, format, unit](std::optional<HouseCreative> creative) {
        if (!creative) {
            const AdError error = loadError(unit);
            // Loops over a copy, because a listener that calls addListeners could reallocate the
            // real vector.
            for (const MaxFullScreenListeners& l : std::vector(listenersOf(format))) {
                if (l.onLoadFailed) l.onLoadFailed(error);
            }
            return;
        }
        // Stored before onLoaded, so a listener can call isReady() or showAd() at once. The slot
        // holds one creative per format and unit: a second load replaces the first, while a failed
        // one leaves it in place.
        ready_[{format, unit}] = std::move(*creative);
        for (const MaxFullScreenListeners& l : std::vector(listenersOf(format))) {
            if (l.onLoaded) l.onLoaded();
        }
    });
}

bool SimulatedMax::isReady(MaxFormat format, const std::string& unit) const {
    return ready_.count({format, unit}) > 0;
}

void SimulatedMax::showAd(MaxFormat format, const std::string& unit) {
    const auto held = ready_.find({format, unit});
    HouseAdDisplay* display = server_.display();
    // A missing ad and a missing screen are reported alike, as ERROR_NOT_READY.
    if (held == ready_.end() || !display) {
        tellFormat(format, [](const MaxFullScreenListeners& l) {
            if (l.onDisplayFailed) l.onDisplayFailed({ERROR_NOT_READY, "Ad not ready"});
        });
        return;
    }
    HouseAdShow show;
    show.kind = kindOf(format);
    // A copy, so the held ad stays whole until the display accepts the show.
    show.creative = held->second;
    show.seconds = server_.settings().videoSeconds;
    show.onOpened = [this, format] {
        tellFormat(format, [](const MaxFullScreenListeners& l) {
            // Both calls are made for one listener before the next is reached: with listeners A
            // and B the order is A displayed, A paid, B displayed, B paid.
            if (l.onDisplayed) l.onDisplayed();
            if (l.onRevenuePaid) l.onRevenuePaid();
        });
    };
    show.onRewardEarned = [this, format] {
        tellFormat(format, [](const MaxFullScreenListeners& l) {
            if (l.onReceivedReward) l.onReceivedReward();
        });
    };
    show.onClosed = [this, format] {
        tellFormat(format, [](const MaxFullScreenListeners& l) {
            if (l.onHidden) l.onHidden();
        });
    };
    if (!display->showFullScreen(std::move(show))) {
        tellFormat(format, [](const MaxFullScreenListeners& l) {
            if (l.onDisplayFailed) l.onDisplayFailed({ERROR_NOT_READY, "Another ad is showing"});
        });
        return;
    }
    // Reached only after an accepted show. A refusal returns earlier, so isReady() stays true and
    // the same ad can be shown later.
    ready_.erase(held);
}

void SimulatedMax::addBannerListeners(MaxBannerListeners listeners) {
    bannerListeners_.push_back(std::move(listeners));
}

void SimulatedMax::createBanner(const std::string& unit, MaxBannerPosition) {
    if (banners_.count(unit)) return;
    // The entry must exist before loadBanner, which ignores units that have none. Creating a unit
    // again neither resets it nor starts another load.
    banners_[unit] = Banner{};
    loadBanner(unit);
}

void SimulatedMax::setBannerBackgroundColor(const std::string&, Color) {}

void SimulatedMax::loadBanner(const std::string& unit) {
    if (!banners_.count(unit)) return;
    server_.fetch(unit, [this, unit](std::optional<HouseCreative> creative) {
        // Looked up again when the answer comes. Entries are never erased and std::map keeps
        // references valid, so this one holds even if a listener creates another banner.
        Banner& banner = banners_[unit];
        if (!creative) {
            const AdError error = loadError(unit);
            for (const MaxBannerListeners& l : std::vector(bannerListeners_)) {
                if (l.onLoadFailed) l.onLoadFailed(error);
            }
            return;
        }
        banner.creative = std::move(*creative);
        refreshBannerOnScreen(banner);
        for (const MaxBannerListeners& l : std::vector(bannerListeners_)) {
            if (l.onLoaded) l.onLoaded();
        }
    });
}

void SimulatedMax::showBanner(const std::string& unit) {
    const auto found = banners_.find(unit);
    if (found == banners_.end()) return;  // not created yet: nothing to show
    // Remembered even without a creative: the fill's own refresh then puts the banner on screen.
    found->second.visible = true;
    refreshBannerOnScreen(found->second);
}

void SimulatedMax::hideBanner(const std::string& unit) {
    const auto found = banners_.find(unit);
    if (found == banners_.end()) return;
    found->second.visible = false;
    refreshBannerOnScreen(found->second);
}

void SimulatedMax::refreshBannerOnScreen(const Banner& banner) {
    HouseAdDisplay* display = server_.display();
    // Without a display only the drawing is skipped; the banner's state is kept for the next
    // refresh.
    if (!display) return;
    if (banner.visible && banner.creative) {
        display->showBanner(*banner.creative);
    } else {
        display->hideBanner();
    }
}

}  // namespace tess
