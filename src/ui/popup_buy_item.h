// The popup that sells one booster: for gold, at a price that rises by 30
// with every booster ever bought, or free for a rewarded video. The booster
// flies as a copy of the popup's icon to its button on the play screen, the
// count rises as it lands, and the popup closes half a second later. A
// booster paid for is delivered even when its icon never lands or the popup
// goes first. Relies on the scene's UIManager (gold), PlayUI (targets and
// counts), PopupManager (gold bar), AdsManager and GameAnalytic.
#pragma once

#include <cstdint>
#include <string>

#include "engine/drawables.h"
#include "engine/object_ref.h"
#include "ui/buy_item_popup.h"
#include "ui/owed_rewards.h"

namespace tess {

class PopupBuyItem final : public BuyItemPopup {
  public:
    static constexpr float CLOSE_AFTER_LANDING = 0.5f;

    // Icons of the four boosters; set in the scene.
    std::string spriteChange, spriteSwap, spriteSearch, spriteDefuse;
    // The booster shown; also what the flying copy is made from.
    ObjectRef imageItem;
    ComponentRef<TextLabel> buyText;
    // The booster's name under its icon; optional.
    ComponentRef<TextLabel> nameText;

    void show(int32_t type) override;
    void clickBuy();
    void clickAds();
    void clickClose();

    int32_t currentPrice() const { return currentPrice_; }
    int32_t type() const { return type_; }

    void onDestroy() override;

  private:
    void doAddOne();
    void addOneForVideo();
    void landed(const ObjectRef& flyer);

    int32_t currentPrice_ = 80;
    int32_t type_ = 0;
    bool holdsGoldBar_ = false;
    OwedRewards owed_;
};

}  // namespace tess
