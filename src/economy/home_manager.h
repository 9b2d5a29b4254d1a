// The home screen's offers: each time the screen is shown, updateAll sets the
// offer buttons and the free-spin badge from the saved offer timers, opens the
// daily reward when it is due and fills the stage header. The spin and
// free-gold popups stamp their timers through onFreeSpin / onFreeGold. All
// state lives in the store; times come from the scene's clock as 32-bit epoch
// seconds. The daily reward's popup is the scene's to open (onDailyRewardDue).
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "economy/home_screen_controller.h"
#include "economy/home_stage.h"
#include "engine/object_ref.h"

namespace tess {

class HomeManager : public HomeScreenController {
  public:
    static constexpr int32_t DAILY_REWARD_INTERVAL = 86400;
    static constexpr int32_t DAILY_REWARD_DAYS = 7;
    // The badge child of the spin button.
    static constexpr std::string_view NOTIFY = "Notify";

    // Set by whoever builds the home screen; an unset one is skipped.
    ObjectRef buttonNoads;
    ObjectRef buttonSpin;
    ObjectRef buttonFreeGold;
    ObjectRef buttonUnlimitTime;
    std::shared_ptr<const StageCatalog> stageCatalog;
    // The reward of this day of the cycle is due; set by the scene, which
    // opens its popup. The opening is stamped whether or not one is set.
    std::function<void(int32_t day)> onDailyRewardDue;

    // The stage header is a component, so it reads as none once destroyed.
    template <class Header>
    requires std::derived_from<Header, Component> && std::derived_from<Header, HomeStageHeader>
    void setHomeStage(Header* header) { homeStage_ = header; }

    void updateAll() override;
    bool hasSpinFree() const;
    bool hasFreeGold() const;
    // Opens the daily reward once every 24 h, counted from the last opening.
    void checkDailyReward();
    void onFreeSpin();
    void onFreeGold();

    void awake() override;
    void start() override;

  private:
    bool intervalPassed(std::string_view key, int32_t defaultValue, int32_t interval) const;
    void stampNow(std::string_view key);
    void updateStage();

    ComponentRef<Component> homeStage_;
};

}  // namespace tess
