// Draws the house network's ads as part of the game: a full-screen card that
// promotes one of our stages or features with a countdown and a close button,
// and a strip at the bottom of the screen with a one-line promotion. A
// rewarded ad earns its reward only when its countdown runs out, then closes
// by itself a second later; closing it before then earns nothing. Time is the
// frame's game time.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ads/house/house_ad_display.h"
#include "engine/component.h"
#include "engine/drawables.h"
#include "engine/object_ref.h"

namespace tess {

class HouseAdScreen final : public MBehaviour {
  public:
    // After the countdown, the card stays this long and then closes itself.
    static constexpr float CLOSE_AFTER_END = 1;

    // Set in the scene.
    ObjectRef card;
    ComponentRef<TextLabel> title;
    ComponentRef<TextLabel> body;
    ComponentRef<TextLabel> countdown;
    ComponentRef<Image> icon;
    ObjectRef bannerStrip;
    ComponentRef<TextLabel> bannerText;
    ComponentRef<Image> bannerIcon;

    bool showFullScreen(HouseAdShow show);
    void showBanner(const HouseCreative& creative);
    void hideBanner();
    void clickClose();

    bool showing() const { return current_.has_value(); }
    std::optional<HouseAdKind> showingKind() const;
    bool bannerShown() const;
    std::string bannerLine() const;

    void start() override;
    void update(float dt) override;

  private:
    void writeCountdown();
    void close();

    std::optional<HouseAdShow> current_;
    float remaining_ = 0;
    bool ended_ = false;
    float closeIn_ = 0;
};

// The screen as the simulated networks see it; a screen that is gone shows nothing.
std::shared_ptr<HouseAdDisplay> houseAdDisplayOn(HouseAdScreen& screen);

}  // namespace tess
