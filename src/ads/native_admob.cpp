/*
 * Keeps one native ad on screen at a time and runs a self-renewing load cycle for it. Once the ad
 * manager starts AdMob and the unit identifier passes its check, a request goes out; its answer,
 * loaded or failed, schedules the next request. A loaded ad replaces the held one, its texts and
 * pictures are copied into the scene's objects, those objects are registered with it, and then the
 * panel is shown. Callbacks hold a weak-style component reference and check it first, since the
 * component may be gone when they run.
 */
#include "ads/native_admob.h"

#include <algorithm>
#include <utility>

#include "ads/ad_ids.h"
#include "ads/ads_manager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace tess {
namespace {

// Does nothing when the object is gone or carries no text label, so a scene may leave a slot
// unset.
void setText(const ObjectRef& object, std::string text) {
    GameObject* live = object.get();
    if (TextLabel* label = live ? live->getComponent<TextLabel>() : nullptr) {
        label->text = std::move(text);
    }
}

// The ad panel.
GameObject* firstChild(const GameObject& object) {
    // Null when there are no children, so callers check the result before using it.
    const auto& children = object.children();
    return children.empty() ? nullptr : children.front().get();
}

Image* imageOf(const ObjectRef& object) {
    GameObject* live = object.get();
    return live ? live->getComponent<Image>() : nullptr;
}

}  // namespace

// Only the recorded size changes; the sprite name is carried over. Proportions are not kept: a 200
// x 100 texture resized for the icon becomes 140 x 140, and a target of 37 x 0 gives 37 x 1.
AdTexture Resize(const AdTexture& texture, int targetX, int targetY) {
    return AdTexture{texture.sprite, std::max(targetX, 1), std::max(targetY, 1)};
}

AdSprite texture2Sprite(const AdTexture& texture, int width, int height) {
    return AdSprite{Resize(texture, width, height), {0.5f, 0.5f}};
}

void showAdSprite(Image& image, const AdSprite& sprite) {
    image.sprite = sprite.texture.sprite;
    image.size = {static_cast<float>(sprite.texture.width),
                  static_cast<float>(sprite.texture.height)};
}

void NativeAdmob::start() {
    // Hidden before the early return below, so the panel also stays hidden in a scene without an
    // ad manager.
    if (GameObject* panel = firstChild(gameObject())) panel->setActive(false);
    // No load before the ad set-up: a run whose player refused ads, or whose
    // remote configuration never came, has none.
    AdsManager* ads = scene().instance<AdsManager>();
    if (!ads) return;
    const ComponentRef<NativeAdmob> self(this);
    ads->whenAdmobStarts([self] {
        if (NativeAdmob* live = self.get()) live->startLoading();
    });
}

void NativeAdmob::startLoading() {
    if (isAdmobUnitId(id)) {
        requestAds();
    } else if (!id.empty()) {
        // An empty identifier skips this line and stays silent; only a non-empty one that fails
        // the check is logged.
        logLine("abcdef Native ad unit id malformed: no native ads this run");
    }
}

void NativeAdmob::after(float seconds, std::function<void()> action) {
    if (AdsManager* ads = scene().instance<AdsManager>()) {
        ads->ExecuteAfterTime(seconds, std::move(action));
    } else {
        // With no ad manager in the scene, the component's own timer runs the action instead.
        doSmthAfter(seconds, std::move(action));
    }
}

void NativeAdmob::requestAds() {
    // Without an SDK no answer ever comes, so nothing schedules another request and the cycle does
    // not start.
    if (!sdk) return;
    const ComponentRef<NativeAdmob> self(this);
    // Each answer schedules one follow-up request, so one call keeps a single chain going; a
    // further call from outside adds a second chain beside it.
    sdk->loadNative(
        id, AdRequest{},
        [self](std::unique_ptr<AdmobNativeAd> ad) {
            if (NativeAdmob* live = self.get()) live->onLoaded(std::move(ad));
        },
        [self](const AdError& error) {
            if (NativeAdmob* live = self.get()) live->onFailedToLoad(error);
        });
    logLine("abcdef Load ad native");
}

void NativeAdmob::onFailedToLoad(const AdError& error) {
    logLine("abcdef Native ad HandleAdFailedToLoad " + error.message);
    const ComponentRef<NativeAdmob> self(this);
    after(RELOAD_INTERVAL, [self] {
        if (NativeAdmob* live = self.get()) live->requestAds();
    });
}

void NativeAdmob::onLoaded(std::unique_ptr<AdmobNativeAd> ad) {
    const ComponentRef<NativeAdmob> self(this);
    // Scheduled before the ad is drawn, so the 30 s count from the load and do not depend on which
    // assets the ad has.
    after(RELOAD_INTERVAL, [self] {
        if (NativeAdmob* live = self.get()) live->requestAds();
    });
    nativeAd_.reset();
    logLine("abcdef Native ad loaded.");
    nativeAd_ = std::move(ad);
    // Refers to the object nativeAd_ owns, so it is valid only until the next load replaces that
    // ad.
    AdmobNativeAd& held = *nativeAd_;

    setText(title, held.headline());
    setText(content, held.body());
    if (GameObject* logo = adChoice.get()) {
        const std::optional<AdTexture> texture = held.adChoicesLogoTexture();
        if (texture) {
            if (Image* image = logo->getComponent<Image>()) {
                showAdSprite(*image, texture2Sprite(*texture, AD_CHOICES_SIZE, AD_CHOICES_SIZE));
            }
        }
        // An ad without a logo hides the object, so the previous ad's logo does not remain beside
        // the new one.
        logo->setActive(texture.has_value());
    }
    if (Image* image = imageOf(icon)) {
        if (const std::optional<AdTexture> texture = held.iconTexture()) {
            showAdSprite(*image, texture2Sprite(*texture, ICON_SIZE, ICON_SIZE));
        } else {
            // With no icon, the first picture present stands in: for a list of none, A, B it shows
            // A and stops.
            for (const std::optional<AdTexture>& picture : held.imageTextures()) {
                if (!picture) continue;
                showAdSprite(*image, texture2Sprite(*picture, ICON_SIZE, ICON_SIZE));
                break;
            }
        }
    }
    setText(actionText, held.callToAction());
    registerViews();
    // Last, so the panel first appears with its texts filled and its objects registered.
    if (GameObject* panel = firstChild(gameObject())) panel->setActive(true);
}

// Needs a held ad, as nativeAd_ is dereferenced unchecked; onLoaded calls it after storing one.
void NativeAdmob::registerViews() {
    AdmobNativeAd& held = *nativeAd_;
    const auto tryRegister = [](const ObjectRef& object, auto registerAs, const char* failure) {
        const GameObject* live = object.get();
        // A missing object counts as a failed registration and the ad is not asked. A failure is
        // only logged, and the remaining objects are still registered.
        if (!live || !registerAs(*live)) logLine(failure);
    };
    tryRegister(
        adChoice, [&held](const GameObject& o) { return held.registerAdChoicesLogo(o); },
        "abcdef RegisterAdChoicesLogoGameObject failed");
    tryRegister(
        title, [&held](const GameObject& o) { return held.registerHeadline(o); },
        "abcdef RegisterHeadlineTextGameObject failed");
    tryRegister(
        content, [&held](const GameObject& o) { return held.registerBody(o); },
        "abcdef RegisterBodyTextGameObject failed");
    tryRegister(
        icon, [&held](const GameObject& o) { return held.registerIconImage(o); },
        "abcdef RegisterIconImageGameObject failed");
    tryRegister(
        actionText, [&held](const GameObject& o) { return held.registerCallToAction(o); },
        "abcdef RegisterCallToActionGameObject failed");
}

}  // namespace tess
