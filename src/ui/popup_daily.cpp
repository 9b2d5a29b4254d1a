/*
 * Shows the week of daily rewards and pays out the current day's, once or doubled by a video. show
 * records the reward as owed in the prefs before display draws it; a claim then only turns that
 * debt into gold, boosters or an opened chest. A doubled claim records the day a second time and
 * sets x_ to 2, so the amount paid matches the amount owed. preventClick_ lets one claim through,
 * plain or doubled. Deliveries registered with owed_ are settled in onDestroy if the popup goes
 * early.
 */
#include "ui/popup_daily.h"

#include <array>
#include <string>

#include "audio/sound_effects.h"
#include "audio/sound_names.h"
#include "economy/play_config.h"
#include "engine/drawables.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "ui/gold_coins.h"
#include "ui/play_ui.h"
#include "ui/popup_manager.h"
#include "ui/reward_flight.h"
#include "ui/rewarded_video.h"
#include "ui/ui_manager.h"

namespace tess {
namespace {

void setShown(const ObjectRef& object, bool shown) {
    if (GameObject* live = object.get()) live->setActive(shown);
}

struct BoosterKind {
    int32_t type;
    ObjectRef PlayUI::*button;
    Owed owed;
};

constexpr std::array<BoosterKind, 4> BOOSTERS = {{
    {PopupDaily::TYPE_CHANGE, &PlayUI::changeButton, Owed::Change},
    {PopupDaily::TYPE_SWAP, &PlayUI::swapButton, Owed::Swap},
    {PopupDaily::TYPE_DEFUSE, &PlayUI::defuseButton, Owed::Defuse},
    {PopupDaily::TYPE_SEARCH, &PlayUI::searchButton, Owed::Search},
}};

// Null for gold and the chest, which have no booster button; callers use that to tell them apart.
const BoosterKind* boosterOf(int32_t type) {
    for (const BoosterKind& kind : BOOSTERS) {
        if (kind.type == type) return &kind;
    }
    return nullptr;
}

}  // namespace

// A day without its own case, such as day 1, pays gold.
int32_t PopupDaily::getType(int32_t day) {
    switch (day) {
        case 2:
            return TYPE_CHANGE;
        case 3:
            return TYPE_SWAP;
        case 4:
            return TYPE_DEFUSE;
        case 5:
            return TYPE_SEARCH;
        case CHEST_DAY:
            return TYPE_CHEST;
        default:
            return TYPE_GOLD;
    }
}

// Day 1 reads the first entry, so day 4 gives 5. A day outside 1 to 7 gives 0 rather than reading
// past the table.
int32_t PopupDaily::getCount(int32_t day) {
    static constexpr std::array<int32_t, 7> COUNTS = {50, 3, 3, 5, 5, 100, 1};
    if (day < 1 || day > static_cast<int32_t>(COUNTS.size())) return 0;
    return COUNTS[static_cast<size_t>(day - 1)];
}

// Adds one undoubled reward to the debts. The chest is owed by its four contents, in the order
// change, swap, defuse, search, and not by getCount.
void PopupDaily::oweDay(PrefsStore& prefs, int32_t day) {
    const int32_t kind = getType(day);
    if (kind == TYPE_CHEST) {
        const std::vector<int32_t> chest = PlayConfig::getChestRewardD7();
        addOwedChest(prefs, chest[0], chest[1], chest[2], chest[3]);
    } else if (kind == TYPE_GOLD) {
        addOwed(prefs, Owed::Gold, getCount(day));
    } else if (const BoosterKind* booster = boosterOf(kind)) {
        addOwed(prefs, booster->owed, getCount(day));
    }
}

void PopupDaily::show(int32_t day) {
    // Unflushed: the opener saves it in the flush that uses up the day.
    oweDay(scene().prefs(), day);
    display(day);
}

void PopupDaily::display(int32_t day) {
    const bool chest = day == CHEST_DAY;
    setShown(buttonClaimX2, !chest);
    setShown(buttonClaim, !chest);
    setShown(buttonJustClaim, chest);
    currentDay_ = day;
    for (size_t i = 0; i < listDay.size(); ++i) {
        GameObject* item = listDay[i].get();
        if (!item) continue;
        const int32_t itemDay = static_cast<int32_t>(i) + 1;
        item->setChildActive(FOCUS, itemDay == day);
        const int32_t kind = getType(itemDay);
        // The chest's item keeps the icon and text it has in the scene; only its focus mark is set
        // here.
        if (kind == TYPE_CHEST) continue;
        const std::string* sprite = kind == TYPE_GOLD     ? &sprGold
                                    : kind == TYPE_CHANGE ? &sprChange
                                    : kind == TYPE_SWAP   ? &sprSwap
                                    : kind == TYPE_DEFUSE ? &sprDefuse
                                                          : &sprSearch;
        if (GameObject* icon = item->findChild(ICON)) {
            if (Image* image = icon->getComponent<Image>()) image->sprite = *sprite;
        }
        if (GameObject* count = item->findChild(COUNT)) {
            if (TextLabel* label = count->getComponent<TextLabel>()) {
                // Only the current day's label is doubled: on day 2, the label goes from 3 to 6
                // once x_ is 2, while the other days keep their plain counts.
                label->text = std::to_string(getCount(itemDay) * (itemDay == day ? x_ : 1));
            }
        }
    }
}

void PopupDaily::clickClaim() {
    if (preventClick_) return;
    preventClick_ = true;
    doClaim();
}

void PopupDaily::clickClaimX2() {
    if (preventClick_) return;
    // preventClick_ stays down while the video plays, so a plain claim remains possible;
    // claimDoubled checks the flag again for that reason.
    showRewardedVideoFor(*this, &PopupDaily::claimDoubled);
}

void PopupDaily::claimDoubled() {
    // A reward that arrives after a plain claim pays nothing more.
    if (preventClick_) return;
    preventClick_ = true;
    // Set before display and doClaim, which both multiply by it. On day 2, show owed 3 and the
    // next step owes 3 more, matching the 3 * 2 that doClaim pays.
    x_ = 2;
    // The video bought the day's reward once more.
    oweDay(scene().prefs(), currentDay_);
    scene().prefs().flush();
    display(currentDay_);
    // Watched for: paid even if the popup goes before the claim comes.
    doSmthAfter(X2_CLAIM_DELAY, owed_.owe([this] { doClaim(); }));
}

// Pays what show and claimDoubled have already recorded. It also runs from owed_.settle while the
// popup is being destroyed, so the branches below must cope with that.
void PopupDaily::doClaim() {
    const int32_t kind = getType(currentDay_);
    if (kind == TYPE_CHEST) {
        hide();
        const std::vector<int32_t> chest = PlayConfig::getChestRewardD7();
        const ComponentRef<UIManager> ui(scene().instance<UIManager>());
        if (PopupManager* popups = scene().instance<PopupManager>()) {
            // The chest popup takes over the payout, and its closing leads to the home screen. The
            // callback holds a reference to the UIManager and nothing of this popup, which is
            // already hidden.
            popups->showChestOpen(chest[0], chest[1], chest[2], chest[3], [ui] {
                if (UIManager* live = ui.get()) live->showHome();
            });
        }
        return;
    }
    const int32_t count = getCount(currentDay_) * x_;
    if (kind == TYPE_GOLD) {
        claimGold(count);
    } else {
        claimBoosters(kind, count);
    }
}

void PopupDaily::claimGold(int32_t amount) {
    // Day 0 would wrap to a huge index, which the size check on the next step rejects; the coins
    // then start from the popup itself.
    const size_t day = static_cast<size_t>(currentDay_ - 1);
    const GameObject* item = day < listDay.size() ? listDay[day].get() : nullptr;
    const GameObject* icon = item ? item->findChild(ICON) : nullptr;
    // Coins and popups share the one world camera, so the icon's world
    // position is where the coins appear on screen.
    const Vec3 from = (icon ? *icon : gameObject()).worldPosition();
    if (UIManager* ui = scene().instance<UIManager>()) ui->payGoldInCoins(from, amount, nullptr);
    const size_t coins = goldCoinValues(amount).size();
    // The first coin starts at 0, so three coins end two intervals later. Zero coins is handled
    // apart because coins - 1 would wrap in an unsigned type.
    const float lastCoinStarts =
        coins == 0 ? 0 : UIManager::COIN_INTERVAL * static_cast<float>(coins - 1);
    doSmthAfter(lastCoinStarts + CLOSE_AFTER_LAST_COIN, [this] { hide(); });
}

void PopupDaily::claimBoosters(int32_t kind, int32_t count) {
    // Only the first closing matters: it comes 2 s after the first icon's interval.
    doSmthAfter(ICON_INTERVAL + CLOSE_AFTER_ICONS, [this] { closeAfterBoosters(); });
    const BoosterKind* booster = boosterOf(kind);
    PlayUI* playUi = scene().instance<PlayUI>();
    if (!booster || !playUi) return;
    // A popup on its way out hands the boosters over without a show.
    if (gameObject().isDestroyed()) {
        receiveOwed(scene(), booster->owed, count);
        return;
    }
    // The buttons are the landing places, so they are shown before the icons set off;
    // closeAfterBoosters hides them again.
    playUi->showBottomButtons();
    const size_t day = static_cast<size_t>(currentDay_ - 1);
    const GameObject* item = day < listDay.size() ? listDay[day].get() : nullptr;
    const GameObject* icon = item ? item->findChild(ICON) : nullptr;
    GameObject* flyerParent = gameObject().findChild(FLYER);
    const ComponentRef<PopupDaily> self(this);
    Scene& world = scene();
    for (int32_t i = 0; i < count; ++i) {
        // Each booster is its own delivery of 1, so if the popup closes midway, those that have
        // landed are counted and the rest are left for owed_ to settle.
        const std::function<void()> deliver =
            owed_.owe([&world, owed = booster->owed] { receiveOwed(world, owed, 1); });
        const auto arrival = [self, deliver] {
            // Runs before the popup is looked up, so the booster counts even if only the sound has
            // to be dropped.
            deliver();
            if (const PopupDaily* popup = self.get()) playEffect(popup->scene(), sound::EAT_STAR);
        };
        GameObject* target = (playUi->*booster->button).get();
        if (!icon || !flyerParent || !target) {
            deliver();
            continue;
        }
        GameObject& copy = copyRewardIcon(*icon, *flyerParent);
        const ObjectRef flyer(&copy);
        const ObjectRef targetRef(target);
        // A delayed launch may find the popup, the copy or the button gone, hence the references.
        // Then nothing flies, and the booster stays with owed_ until it is settled.
        const auto launch = [self, flyer, targetRef, arrival] {
            PopupDaily* popup = self.get();
            GameObject* live = flyer.get();
            const GameObject* button = targetRef.get();
            if (popup && live && button) flyPaidReward(*popup, *live, *button, arrival);
        };
        // The first icon sets off now; a delayed action would wait a frame.
        if (i == 0) {
            launch();
        } else {
            // Icon i waits i intervals, so the third one, i = 2, leaves two intervals after the
            // first.
            doSmthAfter(ICON_INTERVAL * static_cast<float>(i), launch);
        }
    }
}

void PopupDaily::closeAfterBoosters() {
    hide();
    if (PlayUI* playUi = scene().instance<PlayUI>()) playUi->hideBottomButtons();
}

void PopupDaily::onDestroy() {
    // Settled before the base class clean-up, while this popup's members are intact: a doubled
    // claim still waiting here calls doClaim on this object.
    owed_.settle();
    DailyRewardPopup::onDestroy();
}

}  // namespace tess
