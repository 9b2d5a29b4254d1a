// Stand-ins for the popups whose own screens are still to come: each is a real
// popup of its kind that says what it is and what it was opened with, and
// closes, so every button that opens one leads somewhere. The level result
// stand-in also lets the player go on: replay, next level or home.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/drawables.h"
#include "engine/object_ref.h"
#include "game/board/board_json.h"
#include "ui/buy_item_popup.h"
#include "ui/chest_reward_popup.h"
#include "ui/daily_reward_popup.h"
#include "ui/free_gold_popup.h"
#include "ui/level_result_popup.h"
#include "ui/map_popup.h"
#include "ui/popup.h"
#include "ui/unlimited_time_popup.h"

namespace tess {

// Kind is the popup interface the manager expects of the template.
template <class Kind>
class StandInPopup : public Kind {
  public:
    // The line under the title that repeats the popup's data.
    ComponentRef<TextLabel> detail;

    virtual void clickClose() { this->hide(); }

  protected:
    void describe(std::string text) {
        if (TextLabel* label = detail.get()) label->text = std::move(text);
    }
};

// For popups opened without data (lucky spin, no-ads).
using PlainStandInPopup = StandInPopup<Popup>;

class StandInMapPopup final : public StandInPopup<MapPopup> {
  public:
    void show() override;
    void doClose() override { hide(); }
};

class StandInChestPopup final : public StandInPopup<ChestRewardPopup> {
  public:
    void show(int32_t change, int32_t swap, int32_t defuse, int32_t search,
              std::function<void()> hideAction) override;
    // The opener goes on once the chest is closed.
    void clickClose() override;

  private:
    std::function<void()> hideAction_;
};

class StandInFreeGoldPopup final : public StandInPopup<FreeGoldPopup> {
  public:
    void show() override {}
    void showX2Gold(int32_t gold, std::function<void()> confirmAction) override;
};

class StandInUnlimitedTimePopup final : public StandInPopup<UnlimitedTimePopup> {
  public:
    void show() override {}
};

class StandInDailyPopup final : public StandInPopup<DailyRewardPopup> {
  public:
    void show(int32_t day) override;
};

class StandInBuyItemPopup final : public StandInPopup<BuyItemPopup> {
  public:
    void show(int32_t type) override;
};

class StandInLevelResultPopup final : public StandInPopup<LevelResultPopup> {
  public:
    // Hidden on a lost level: only a won level leads on to the next.
    ObjectRef nextButton;

    void showData(const BoardJson& level, int32_t star, int32_t starCount, int32_t comboCount,
                  int32_t playingTime) override;
    void showFailed(int32_t levelIndex) override;

    void clickReplay();
    // The level after this one, or the home screen when there is none.
    void clickNext();
    void clickHome();

  private:
    int32_t levelIndex_ = 0;
};

}  // namespace tess
