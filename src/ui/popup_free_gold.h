// The free-gold offer (FREE_GOLD gold for every video, each restamping the
// offer's timer, paid as flying coins, then back to the home screen) and, on
// its second template, the confirmation of the level result's double gold
// (the video starts only once confirmed). Relies on the scene's AdsManager,
// UIManager, HomeManager and GameAnalytic; a missing one skips its step.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/drawables.h"
#include "engine/object_ref.h"
#include "engine/scene.h"
#include "engine/vec.h"
#include "ui/free_gold_popup.h"

namespace tess {

class PopupFreeGold final : public FreeGoldPopup {
  public:
    static constexpr int32_t FREE_GOLD = 100;
    // The free-gold template's coin pile and, on it, where the coins leave from.
    static constexpr std::string_view COVER = "Cover";
    static constexpr std::string_view GOLD_FROM = "GoldFrom";
    // After the last coin leaves, the popup closes itself this much later.
    static constexpr float CLOSE_AFTER_LAST_COIN = 1.5f;

    ComponentRef<TextLabel> goldText;

    void show() override;
    void showX2Gold(int32_t gold, std::function<void()> confirmAction) override;
    void clickVideo();
    void clickClose();

    bool isX2() const { return isX2_; }
    bool canClose() const { return canClose_; }

  private:
    void payFreeGold();
    Vec3 coinStart() const;
    // The payment of one video, which needs no popup.
    static void payFreeGoldFrom(Scene& scene, Vec3 from);

    bool isX2_ = false;
    std::function<void()> confirmVideoAction_;
    bool canClose_ = true;
};

}  // namespace tess
