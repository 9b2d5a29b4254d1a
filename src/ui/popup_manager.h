// Opens the game's popups from their templates under the "Popups" child,
// hands them their data, and keeps the list of open ones: while that list is
// not empty the level stands still. Also counts the requests to show the gold
// bar above the popups.
//
// While a popup's template is unset, a request to show it is only recorded
// (lastLevelComplete() and the like) and logged; every request is recorded
// either way.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/scene.h"
#include "game/board/board_json.h"
#include "ui/notice_popup.h"
#include "ui/popup.h"

namespace tess {

struct LevelCompleteRequest {
    BoardJson level;
    int32_t star = 0;
    int32_t starCount = 0;
    int32_t comboCount = 0;
    int32_t playingTime = 0;  // whole seconds
};

class PopupManager : public MBehaviour {
  public:
    // Named children: the parent of every open popup, and the gold counter.
    static constexpr std::string_view POPUPS = "Popups";
    static constexpr std::string_view GOLD = "Gold";

    // Set in the scene; an unset template opens nothing.
    Template templatePause;
    Template templateSetting;
    Template templateNoads;
    Template templateSpin;
    Template templateComplete;       // root carries a LevelResultPopup
    Template templateBuyItem;        // root carries a BuyItemPopup
    Template templateTarget;         // root carries a PopupLevelTarget
    Template templateOpenChest;      // root carries a ChestRewardPopup
    Template templateMap;            // root carries a MapPopup
    Template templateFreeGold;       // root carries a FreeGoldPopup
    Template templateX2Gold;         // root carries a FreeGoldPopup
    Template templateUnlimitedTime;  // root carries an UnlimitedTimePopup
    Template templateDaily;          // root carries a DailyRewardPopup
    Template templateConsent;        // root carries a ConsentPopup
    Template templateNotice;         // root carries a NoticePopup
    ObjectRef goldBar;
    // The play screen's level name lies under the gold bar: it steps aside
    // while the bar is shown.
    ObjectRef underGoldBar;

    void showPause();
    // A short message with an OK button.
    // The notice opened, or none.
    NoticePopup* showNotice(const std::string& text, std::string_view title = NoticePopup::SORRY);
    void showSetting();
    void showNoads();
    void showSpin();
    void showLevelComplete(const BoardJson& level, int32_t star, int32_t starCount,
                           int32_t comboCount, int32_t seconds);
    void showLevelFailed(int32_t levelIndex);
    void showBuyItem(int32_t type);
    void showLevelTarget(const BoardJson& level);
    void showChestOpen(int32_t change, int32_t swap, int32_t defuse, int32_t search,
                       std::function<void()> hideAction);
    void showMap();
    void showFreeGold();
    void showX2Gold(int32_t gold, std::function<void()> confirmAction);
    void showUnlimitedTime();
    void showDailyReward(int32_t day);
    // `answered` gets the player's choice, true when ads are allowed.
    void showConsent(std::function<void(bool allowed)> answered);
    // The home screen reads the map's stage lists without opening it.
    const Template& getTemplateMap() const { return templateMap; }

    // True while any opened popup is still alive.
    bool hasPopupHovering() const;
    void onPopupRemove(const Popup* popup);
    // Open popups in opening order. A popup destroyed this frame reads as none
    // here until the end of the frame, when it leaves the list.
    const std::vector<ComponentRef<Popup>>& listPopup() const { return listPopup_; }

    void requestShowGoldBar();
    void requestHideGoldBar();
    int32_t goldBarRequestCount() const { return goldBarRequestCount_; }
    void showGold();
    void hideGold();

    const std::optional<LevelCompleteRequest>& lastLevelComplete() const {
        return lastLevelComplete_;
    }
    std::optional<int32_t> lastLevelFailed() const { return lastLevelFailed_; }
    std::optional<int32_t> lastBuyItem() const { return lastBuyItem_; }

    void awake() override;
    // Releases the gold bar once, which leaves it hidden.
    void start() override;

  private:
    // Creates the template's object under "Popups" and lists its popup; none
    // when the template is unset, "Popups" is missing or the object has no T.
    template <class T>
    T* openPopup(const Template& popupTemplate, std::string_view name);

    std::vector<ComponentRef<Popup>> listPopup_;
    int32_t goldBarRequestCount_ = 0;
    int32_t openedCount_ = 0;  // the sorting order of the next popup's block
    std::optional<LevelCompleteRequest> lastLevelComplete_;
    std::optional<int32_t> lastLevelFailed_;
    std::optional<int32_t> lastBuyItem_;
};

}  // namespace tess
