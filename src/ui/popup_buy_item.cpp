/*
 * Sells one booster, for gold or a watched video, and flies it to its button on the play screen.
 * show picks the kind and the price. clickBuy and addOneForVideo first record the booster as owed
 * in the saved prefs, then doAddOne prepares the delivery that receiveOwed carries out and starts
 * the flight. landed plays the sound and schedules clickClose. The delivery holds the scene rather
 * than the popup, so owed_ can still settle it from onDestroy.
 */
#include "ui/popup_buy_item.h"

#include <array>
#include <optional>

#include "audio/sound_effects.h"
#include "audio/sound_names.h"
#include "economy/play_config.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "services/game_analytic.h"
#include "state/pref_keys.h"
#include "state/saturating_add.h"
#include "state/saved_range.h"
#include "ui/play_ui.h"
#include "ui/popup_manager.h"
#include "ui/reward_flight.h"
#include "ui/rewarded_video.h"
#include "ui/ui_manager.h"

namespace tess {
namespace {

// Ties a type number to members of two classes through pointers to members, so one code path
// serves the four kinds.
struct BoosterKind {
    int32_t type;
    std::string PopupBuyItem::*sprite;
    ObjectRef PlayUI::*button;
    Owed owed;
    const char* name;
};

constexpr std::array<BoosterKind, 4> KINDS = {{
    {BuyItemPopup::ITEM_CHANGE, &PopupBuyItem::spriteChange, &PlayUI::changeButton, Owed::Change,
     "Change theme"},
    {BuyItemPopup::ITEM_SWAP, &PopupBuyItem::spriteSwap, &PlayUI::swapButton, Owed::Swap, "Swap"},
    {BuyItemPopup::ITEM_SEARCH, &PopupBuyItem::spriteSearch, &PlayUI::searchButton, Owed::Search,
     "Search"},
    {BuyItemPopup::ITEM_DEFUSE, &PopupBuyItem::spriteDefuse, &PlayUI::defuseButton, Owed::Defuse,
     "Defuse"},
}};

// The result points into the static table, so a callback may keep it after the popup is gone. Null
// means the type is not listed.
const BoosterKind* kindOf(int32_t type) {
    for (const BoosterKind& kind : KINDS) {
        if (kind.type == type) return &kind;
    }
    return nullptr;
}

void report(const Scene& scene, void (GameAnalytic::*event)()) {
    if (GameAnalytic* analytic = scene.instance<GameAnalytic>()) (analytic->*event)();
}

}  // namespace

void PopupBuyItem::show(int32_t type) {
    report(scene(), &GameAnalytic::onShowBoosterBuy);
    currentPrice_ = PlayConfig::goldBuyItem(
        readSavedCount(scene().prefs(), keys::BUY_COUNT, keys::BUY_COUNT_DEFAULT));
    // The price is fixed here: clickBuy checks and charges this stored value, so the player pays
    // what the label says.
    if (TextLabel* label = buyText.get()) label->text = "Buy " + std::to_string(currentPrice_);
    type_ = type;
    if (PopupManager* popups = scene().instance<PopupManager>()) {
        popups->requestShowGoldBar();
        // Remembers the request, so that closing and destruction together give the bar back once.
        holdsGoldBar_ = true;
    }
    const BoosterKind* kind = kindOf(type);
    if (!kind) return;
    if (GameObject* item = imageItem.get()) {
        if (Image* image = item->getComponent<Image>()) image->sprite = this->*kind->sprite;
    }
    if (TextLabel* label = nameText.get()) label->text = kind->name;
}

void PopupBuyItem::clickBuy() {
    UIManager* ui = scene().instance<UIManager>();
    // An unknown kind has no booster to hand over, so nothing is charged.
    if (!ui || !kindOf(type_) || ui->getCurrentGold() < currentPrice_) return;
    PrefsStore& prefs = scene().prefs();
    // The booster is owed in the flush that spends the gold.
    addOwed(prefs, kindOf(type_)->owed, 1);
    // Raises the count that the next show prices from; at the integer limit it stays there instead
    // of wrapping. A booster earned by video leaves it alone.
    prefs.writeInt(
        keys::BUY_COUNT,
        saturatingAdd(readSavedCount(prefs, keys::BUY_COUNT, keys::BUY_COUNT_DEFAULT), 1));
    // Comes after both writes, so the debt and the raised count are already in the store when the
    // gold goes.
    ui->minusGold(currentPrice_);
    doAddOne();
    report(scene(), &GameAnalytic::onBoosterBuy);
}

void PopupBuyItem::clickAds() {
    const BoosterKind* kind = kindOf(type_);
    if (!kind) return;
    // The popup may close under the video (a purchase just before it lands).
    Scene& world = scene();
    const ComponentRef<GameAnalytic> analytic(scene().instance<GameAnalytic>());
    showRewardedVideoFor(*this, &PopupBuyItem::addOneForVideo, [&world, analytic, kind] {
        receiveOwed(world, kind->owed, 1);
        if (GameAnalytic* events = analytic.get()) events->onBoosterVideo();
    });
}

void PopupBuyItem::addOneForVideo() {
    if (const BoosterKind* kind = kindOf(type_)) {
        addOwed(scene().prefs(), kind->owed, 1);
        // No gold is spent on this path, so the debt is saved here, before the flight begins.
        scene().prefs().flush();
    }
    doAddOne();
    report(scene(), &GameAnalytic::onBoosterVideo);
}

void PopupBuyItem::clickClose() {
    hide();
    if (!holdsGoldBar_) return;
    // Cleared here so that onDestroy, which follows from hide, does not ask for the bar to be
    // hidden a second time.
    holdsGoldBar_ = false;
    if (PopupManager* popups = scene().instance<PopupManager>()) popups->requestHideGoldBar();
}

void PopupBuyItem::onDestroy() {
    owed_.settle();
    if (holdsGoldBar_) {
        holdsGoldBar_ = false;
        if (PopupManager* popups = scene().instance<PopupManager>()) popups->requestHideGoldBar();
    }
    BuyItemPopup::onDestroy();
}

void PopupBuyItem::doAddOne() {
    const BoosterKind* kind = kindOf(type_);
    if (!kind) return;
    // What was paid for is owed already; PlayUI saves the count when delivered.
    const ComponentRef<PlayUI> playUi(scene().instance<PlayUI>());
    Scene& world = scene();
    const std::function<void()> deliver =
        owed_.owe([&world, owed = kind->owed] { receiveOwed(world, owed, 1); });
    GameObject* icon = imageItem.get();
    const GameObject* target = playUi ? (playUi.get()->*kind->button).get() : nullptr;
    // With nothing to fly or nowhere to land, the booster is handed over at once. The empty
    // reference leaves landed no icon to destroy, but the sound and the delayed close still
    // follow.
    if (!icon || !icon->parent() || !target) {
        deliver();
        landed(ObjectRef{});
        return;
    }
    GameObject& flyer = copyRewardIcon(*icon, *icon->parent());
    const ComponentRef<PopupBuyItem> self(this);
    const ObjectRef flyerRef(&flyer);
    flyPaidReward(*this, flyer, *target, [self, flyerRef, deliver] {
        // Delivery does not depend on the popup; only the sound, the icon's removal and the close
        // do.
        deliver();
        if (PopupBuyItem* popup = self.get()) popup->landed(flyerRef);
    });
}

void PopupBuyItem::landed(const ObjectRef& flyer) {
    playEffect(scene(), sound::EAT_STAR);
    if (GameObject* icon = flyer.get()) icon->destroy();
    doSmthAfter(CLOSE_AFTER_LANDING, [this] { clickClose(); });
}

}  // namespace tess
