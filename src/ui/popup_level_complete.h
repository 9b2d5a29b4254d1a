// The popup that ends every level. After a win: the summary (level, time,
// combos, gold, chest progress), the chest every CHEST_COLLECT_COUNT wins, the
// victory stars, the offer to double the gold for a video, the coin flight,
// then the next level (after level 1) or the map, maybe behind an
// interstitial. After a loss: replay or map. Relies on the scene's PlayUI,
// UIManager, PopupManager, Board, AudioManager, AdsManager and GameAnalytic;
// a missing one skips its step.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/drawables.h"
#include "engine/object_ref.h"
#include "ui/level_result_popup.h"

namespace tess {

class PopupLevelComplete final : public LevelResultPopup {
  public:
    static constexpr int32_t CHEST_COLLECT_COUNT = 8;
    // Named children of the popup object and of its panels.
    static constexpr std::string_view COMPLETE = "Complete";
    static constexpr std::string_view FAILED = "Failed";
    static constexpr std::string_view VICTORY = "Victory";
    static constexpr std::string_view BUTTONS = "Buttons";
    static constexpr std::string_view SKELETON = "Skeleton";
    // The gold row, shown with a won level only.
    static constexpr std::string_view REWARD = "Reward";
    static constexpr std::string_view VICTORY_3STAR = "Victory_3star";
    static constexpr std::string_view VICTORY_2STAR = "Victory_2star";
    static constexpr std::string_view VICTORY_1STAR = "Victory_1star";
    // Names of the objects whose x carries a counted number.
    static constexpr std::string_view CHEST_COUNTER = "boxRun";
    static constexpr std::string_view GOLD_COUNTER = "RewardX2";

    static constexpr float CHEST_COUNT_DELAY = 0.86f;
    static constexpr float SUMMARY_TIME = 2.5f;
    static constexpr float COUNT_TIME = 0.65f;
    static constexpr float CHEST_COUNTER_LIFETIME = 1;
    static constexpr float BUTTONS_DELAY = 3;
    static constexpr float FLY_AFTER_COUNT = 0.5f;
    static constexpr float LEAVE_AFTER_LANDING = 0.5f;
    static constexpr int SKELETON_TRACK = 1;

    // Set in the scene.
    ComponentRef<TextLabel> goldText;  // its object carries the count pulse
    ObjectRef goldImage;               // the coins leave from here
    ComponentRef<TextLabel> levelText;
    ComponentRef<TextLabel> playingTimeText;
    ComponentRef<TextLabel> comboCountText;
    ComponentRef<TextLabel> chestCollectText;
    ComponentRef<Image> chestCollectProgress;
    ComponentRef<TextLabel> failedCauseText;  // on the failed panel: why the level was lost
    ObjectRef buttonClaimX2;
    ObjectRef buttonJustClaim;
    ObjectRef buttonContinue;

    void showData(const BoardJson& level, int32_t star, int32_t starCount, int32_t comboCount,
                  int32_t playingTime) override;
    void showFailed(int32_t level) override;
    // `gold` is not used: the reward is already known.
    void showVictory(int32_t gold, int32_t star);
    void clickContinue();
    void clickX2();
    void clickReplay();
    void clickShowMap();
    void showFLyingGold(int32_t gold);

    int32_t rewardGold() const { return rewardGold_; }
    int32_t currentLevel() const { return currentLevel_; }
    bool chestCollected() const { return chestCollected_; }
    bool hasShownReward() const { return hasShownReward_; }
    bool canContinue() const { return canContinue_; }

    void start() override;

  private:
    void writeChestProgress(float progress);
    void countUpChest();
    // Opens the next chest's count and draws its contents, owed from now on.
    void drawChest();
    void openChest(int32_t star);
    void showButtons();
    // Reports the confirmed double and asks for its video, whose reward counts
    // the gold up and flies it.
    void confirmDoubleGold();
    void doubleGold();
    void writeGold();
    void switchOnGoldCount();
    void leave();

    int32_t rewardGold_ = 0;
    bool chestCollected_ = false;
    int32_t currentLevel_ = 0;
    bool hasShownReward_ = false;
    bool continueClicked_ = false;
    bool canContinue_ = false;
    int32_t targetCollectChest_ = 0;
    int32_t currentCollectChest_ = 0;
    // In the order change, swap, defuse, search.
    std::vector<int32_t> chest_;
};

}  // namespace tess
