// An AdMob native ad drawn with the game's own objects: headline, body, call
// to action, icon and AdChoices logo, grouped under the component's first
// child, which stays hidden until the first ad arrives. Each ad is replaced
// 30 s after it loaded, and a failed load is retried after 30 s, both on the
// ad manager's timer. The first load starts when the ad manager's set-up
// starts AdMob, with a well-formed unit identifier; otherwise it never loads.
#pragma once

#include <memory>
#include <string>

#include "ads/sdk/admob_sdk.h"
#include "engine/component.h"
#include "engine/drawables.h"
#include "engine/object_ref.h"
#include "engine/vec.h"

namespace tess {

class NativeAdmob final : public MBehaviour {
  public:
    static constexpr float RELOAD_INTERVAL = 30;
    static constexpr int ICON_SIZE = 140;
    static constexpr int AD_CHOICES_SIZE = 37;

    // Set in the scene.
    std::shared_ptr<AdmobSdk> sdk;
    std::string id;  // the native ad unit
    ObjectRef title;
    ObjectRef content;
    ObjectRef actionText;
    ObjectRef icon;
    ObjectRef adChoice;

    void requestAds();
    bool hasAd() const { return nativeAd_ != nullptr; }

    void start() override;

  private:
    void startLoading();
    void onLoaded(std::unique_ptr<AdmobNativeAd> ad);
    void onFailedToLoad(const AdError& error);
    // On the ad manager's timer, so a retry goes with the manager.
    void after(float seconds, std::function<void()> action);
    void registerViews();

    std::unique_ptr<AdmobNativeAd> nativeAd_;
};

// A picture cut from a texture: the whole of it, placed by its pivot.
struct AdSprite {
    AdTexture texture;
    Vec2 pivot{0.5f, 0.5f};
};

// A new texture of targetX x targetY holding the texture's picture scaled to
// fill it (the renderer filters it when drawn). A size below one pixel is
// taken as one.
AdTexture Resize(const AdTexture& texture, int targetX, int targetY);
// The texture scaled to width x height, as a sprite covering all of it with
// its pivot at the centre.
AdSprite texture2Sprite(const AdTexture& texture, int width, int height);
// Shows the sprite on an image at the sprite's size.
void showAdSprite(Image& image, const AdSprite& sprite);

}  // namespace tess
