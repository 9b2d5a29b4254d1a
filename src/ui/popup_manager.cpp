/*
 * Opens popups from their templates and tracks which are still alive. A function that shows a
 * popup goes through openPopup, which creates the object under the "Popups" child, checks that it
 * has the wanted component, gives it a sorting block and lists it; the caller then passes the
 * popup its data, or skips that when nothing opened. The list holds references that can read as
 * none, so its users test each entry. Apart from this, a count of show and hide requests decides
 * whether the gold bar is visible.
 */
#include "ui/popup_manager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/drawables.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "ui/buy_item_popup.h"
#include "ui/chest_reward_popup.h"
#include "ui/consent_popup.h"
#include "ui/daily_reward_popup.h"
#include "ui/free_gold_popup.h"
#include "ui/level_result_popup.h"
#include "ui/map_popup.h"
#include "ui/notice_popup.h"
#include "ui/popup_level_target.h"
#include "ui/unlimited_time_popup.h"

namespace tess {
namespace {

// The lowest layer a popup draws on, where its block sorts.
int32_t lowestLayer(const GameObject& object, int32_t lowest) {
    // Walks the whole tree, carrying the smallest layer found so far in `lowest`; a tree without
    // drawables returns the starting value.
    for (const auto& component : object.components()) {
        if (const auto* drawable = dynamic_cast<const Drawable*>(component.get())) {
            lowest = std::min(lowest, drawable->sortingLayer);
        }
    }
    for (const auto& child : object.children()) lowest = lowestLayer(*child, lowest);
    return lowest;
}

}  // namespace

void PopupManager::awake() {
    scene().setInstance<PopupManager>(this);
}

void PopupManager::start() {
    scene().setInstance<PopupManager>(this);
    // With no request made yet the count stays at 0, so this hides the bar and shows what lies
    // under it.
    requestHideGoldBar();
}

template <class T>
T* PopupManager::openPopup(const Template& popupTemplate, std::string_view name) {
    // Not logged here: showLevelComplete, showLevelFailed and showBuyItem name the missing
    // template in their own log lines.
    if (!popupTemplate) return nullptr;
    GameObject* parent = gameObject().findChild(POPUPS);
    if (!parent) {
        logWarning("No \"Popups\" object to open " + std::string(name) + " under");
        return nullptr;
    }
    GameObject& object = scene().instantiate(popupTemplate, std::string(name), parent);
    T* popup = object.getComponent<T>();
    if (!popup) {
        logLine("The template of " + std::string(name) + " has no popup component");
        // Destroyed before it is counted or listed, so a template without the component leaves no
        // popup behind that would hold the level still.
        object.destroy();
        return nullptr;
    }
    // Each popup draws, and takes taps, as one block above those opened before it.
    SortingGroup* group = object.getComponent<SortingGroup>();
    if (!group) group = &object.addComponent<SortingGroup>();
    group->sortingLayer = lowestLayer(object, std::numeric_limits<int32_t>::max());
    // The count only grows, even when popups close, so a later popup sorts above an earlier one on
    // the same layer: the third one opened gets 3.
    group->orderInLayer = ++openedCount_;
    listPopup_.emplace_back(popup);
    return popup;
}

void PopupManager::showPause() {
    openPopup<Popup>(templatePause, "PopupPause");
}

void PopupManager::showConsent(std::function<void(bool allowed)> answered) {
    if (ConsentPopup* popup = openPopup<ConsentPopup>(templateConsent, "PopupConsent")) {
        // The callback is stored only in an opened popup; when none opens it is dropped and the
        // caller gets no answer.
        popup->answered = std::move(answered);
    }
}

NoticePopup* PopupManager::showNotice(const std::string& text, std::string_view title) {
    NoticePopup* popup = openPopup<NoticePopup>(templateNotice, "PopupNotice");
    // Callers must also expect null, which is what they get when the notice could not open.
    if (popup) {
        popup->setTitle(title);
        popup->setMessage(text);
    }
    return popup;
}

void PopupManager::showSetting() {
    openPopup<Popup>(templateSetting, "PopupSetting");
}

void PopupManager::showNoads() {
    openPopup<Popup>(templateNoads, "PopupNoads");
}

void PopupManager::showSpin() {
    openPopup<Popup>(templateSpin, "PopupSpin");
}

void PopupManager::showLevelComplete(const BoardJson& level, int32_t star, int32_t starCount,
                                     int32_t comboCount, int32_t seconds) {
    // Recorded before the popup is tried, so lastLevelComplete() holds the request whether or not
    // anything opens.
    lastLevelComplete_ = LevelCompleteRequest{level, star, starCount, comboCount, seconds};
    logLine("showLevelComplete level " + std::to_string(level.index) + " star " +
            std::to_string(star) + " starCount " + std::to_string(starCount) + " combo " +
            std::to_string(comboCount) + " seconds " + std::to_string(seconds) +
            (templateComplete ? "" : " (no result popup template)"));
    if (auto* popup = openPopup<LevelResultPopup>(templateComplete, "PopupLevelComplete")) {
        popup->showData(level, star, starCount, comboCount, seconds);
    }
}

void PopupManager::showLevelFailed(int32_t levelIndex) {
    lastLevelFailed_ = levelIndex;
    logLine("showLevelFailed level " + std::to_string(levelIndex) +
            (templateComplete ? "" : " (no result popup template)"));
    // Winning and losing share one template and one object name; only the call made on the popup,
    // showData or showFailed, tells them apart.
    if (auto* popup = openPopup<LevelResultPopup>(templateComplete, "PopupLevelComplete")) {
        popup->showFailed(levelIndex);
    }
}

void PopupManager::showBuyItem(int32_t type) {
    lastBuyItem_ = type;
    logLine("showBuyItem " + std::to_string(type) +
            (templateBuyItem ? "" : " (no purchase popup template)"));
    if (auto* popup = openPopup<BuyItemPopup>(templateBuyItem, "PopupBuyItem")) popup->show(type);
}

void PopupManager::showLevelTarget(const BoardJson& level) {
    logLine("showLevelTarget");
    if (auto* popup = openPopup<PopupLevelTarget>(templateTarget, "PopupLevelTarget")) {
        popup->showData(level);
    }
}

void PopupManager::showChestOpen(int32_t change, int32_t swap, int32_t defuse, int32_t search,
                                 std::function<void()> hideAction) {
    if (auto* popup = openPopup<ChestRewardPopup>(templateOpenChest, "PopupBoxReward")) {
        // hideAction is moved into the popup, so like the consent callback it is dropped when
        // nothing opens.
        popup->show(change, swap, defuse, search, std::move(hideAction));
    }
}

void PopupManager::showMap() {
    if (auto* popup = openPopup<MapPopup>(templateMap, "PopupMap")) popup->show();
}

void PopupManager::showFreeGold() {
    if (auto* popup = openPopup<FreeGoldPopup>(templateFreeGold, "PopupFreeGold")) popup->show();
}

void PopupManager::showX2Gold(int32_t gold, std::function<void()> confirmAction) {
    // The same component type as in showFreeGold, but from its own template and started through
    // showX2Gold instead of show.
    if (auto* popup = openPopup<FreeGoldPopup>(templateX2Gold, "PopupX2Gold")) {
        popup->showX2Gold(gold, std::move(confirmAction));
    }
}

void PopupManager::showUnlimitedTime() {
    if (auto* popup = openPopup<UnlimitedTimePopup>(templateUnlimitedTime, "PopupUnlimitedTime")) {
        popup->show();
    }
}

void PopupManager::showDailyReward(int32_t day) {
    if (auto* popup = openPopup<DailyRewardPopup>(templateDaily, "PopupDaily")) popup->show(day);
}

bool PopupManager::hasPopupHovering() const {
    // An entry whose popup is gone does not count, so the answer is right even before
    // onPopupRemove has pruned the list.
    return std::any_of(listPopup_.begin(), listPopup_.end(),
                       [](const ComponentRef<Popup>& popup) { return popup.get() != nullptr; });
}

void PopupManager::onPopupRemove(const Popup* popup) {
    // Dead entries go along with the given one, so one call also clears popups that vanished
    // unreported. The pointer is only compared, not read through; null just prunes the dead.
    std::erase_if(listPopup_, [popup](const ComponentRef<Popup>& listed) {
        const Popup* live = listed.get();
        return !live || live == popup;
    });
}

void PopupManager::requestShowGoldBar() {
    ++goldBarRequestCount_;
    if (GameObject* bar = goldBar.get()) bar->setActive(true);
    if (GameObject* under = underGoldBar.get()) under->setActive(false);
}

void PopupManager::requestHideGoldBar() {
    // Held at zero, so a hide without a matching show does not cancel a later show. After two
    // shows and one hide the count is 1 and the bar stays.
    goldBarRequestCount_ = std::max(goldBarRequestCount_ - 1, 0);
    if (goldBarRequestCount_ > 0) return;
    if (GameObject* bar = goldBar.get()) bar->setActive(false);
    if (GameObject* under = underGoldBar.get()) under->setActive(true);
}

void PopupManager::showGold() {
    // Switches the "Gold" child directly, outside the counted requests that govern goldBar.
    gameObject().setChildActive(GOLD, true);
}

void PopupManager::hideGold() {
    gameObject().setChildActive(GOLD, false);
}

}  // namespace tess
