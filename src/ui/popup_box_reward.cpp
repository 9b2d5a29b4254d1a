#include "ui/popup_box_reward.h"

#include <string>
#include <utility>

#include "ads/ads_manager.h"
#include "audio/sound_effects.h"
#include "audio/sound_names.h"
#include "engine/drawables.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "ui/play_ui.h"
#include "ui/reward_flight.h"

namespace tess {
namespace {

struct BoosterKind {
    ObjectRef PopupBoxReward::*item;
    ObjectRef PlayUI::*button;
    Owed owed;
    // Change icons land without a sound.
    bool landsWithSound;
};

// In the order the contents travel and the icons set off.
constexpr std::array<BoosterKind, 4> KINDS = {{
    {&PopupBoxReward::changeObject, &PlayUI::changeButton, Owed::Change, false},
    {&PopupBoxReward::swapObject, &PlayUI::swapButton, Owed::Swap, true},
    {&PopupBoxReward::defuseObject, &PlayUI::defuseButton, Owed::Defuse, true},
    {&PopupBoxReward::searchObject, &PlayUI::searchButton, Owed::Search, true},
}};

// Sends the flyer to the kind's button on the play screen; `deliver` adds
// its booster when it lands, or at once with no button to land on.
std::function<void()> flight(const ComponentRef<PopupBoxReward>& self, const ObjectRef& flyer,
                             const BoosterKind& kind, std::function<void()> deliver) {
    return [self, flyer, kind, deliver = std::move(deliver)] {
        PopupBoxReward* popup = self.get();
        GameObject* icon = flyer.get();
        const PlayUI* playUi = popup ? popup->scene().instance<PlayUI>() : nullptr;
        const GameObject* button = playUi ? (playUi->*kind.button).get() : nullptr;
        if (!popup || !icon || !button) {
            deliver();
            return;
        }
        flyPaidReward(*popup, *icon, *button, [self, kind, deliver] {
            deliver();
            const PopupBoxReward* live = self.get();
            if (live && kind.landsWithSound) playEffect(live->scene(), sound::EAT_STAR);
        });
    };
}

}  // namespace

void PopupBoxReward::show(int32_t change, int32_t swap, int32_t defuse, int32_t search,
                          std::function<void()> hideAction) {
    hideAction_ = std::move(hideAction);
    counts_ = {change, swap, defuse, search};
    for (size_t i = 0; i < KINDS.size(); ++i) {
        GameObject* item = (this->*KINDS[i].item).get();
        if (!item) continue;
        item->setActive(counts_[i] > 0);
        if (GameObject* text = item->findChild(TEXT)) {
            if (TextLabel* label = text->getComponent<TextLabel>()) {
                label->text = std::to_string(counts_[i]);
            }
        }
    }
    // The booster buttons are where the icons land.
    if (PlayUI* playUi = scene().instance<PlayUI>()) playUi->showBottomButtons();
}

void PopupBoxReward::clickClaim() {
    if (buttonLocked) return;
    buttonLocked = true;
    const float handOut = doClaim();
    doSmthAfter(handOut + CLOSE_DELAY, [this] {
        hide();
        onHide();
    });
}

void PopupBoxReward::claimX2() {
    if (buttonLocked || x2Count_ <= 0) return;
    AdsManager* ads = scene().instance<AdsManager>();
    if (!ads) return;
    const ComponentRef<PopupBoxReward> self(this);
    ads->showRewardedVideoIfSuccess(
        [self] {
            if (PopupBoxReward* popup = self.get()) popup->showDoubled();
        },
        nullptr, "");
}

void PopupBoxReward::showDoubled() {
    // After a claim the counts are already handed out; a late reward must not
    // show doubled counts that are never paid.
    if (buttonLocked || x2Count_ <= 0) return;
    x2Count_ = 0;
    // The video bought the chest's contents once more.
    PrefsStore& prefs = scene().prefs();
    addOwedChest(prefs, counts_[0], counts_[1], counts_[2], counts_[3]);
    prefs.flush();
    show(2 * counts_[0], 2 * counts_[1], 2 * counts_[2], 2 * counts_[3], hideAction_);
    doSmthAfter(DOUBLED_CLAIM_DELAY, [this] { clickClaim(); });
}

float PopupBoxReward::doClaim() {
    const ComponentRef<PopupBoxReward> self(this);
    Scene& world = scene();
    float time = 0;
    for (size_t i = 0; i < KINDS.size(); ++i) {
        const BoosterKind& kind = KINDS[i];
        GameObject* item = (this->*kind.item).get();
        const GameObject* icon = item ? item->findChild(ICON) : nullptr;
        if (!icon) continue;
        for (int32_t n = 0; n < counts_[i]; ++n) {
            const std::function<void()> deliver =
                owed_.owe([&world, owed = kind.owed] { receiveOwed(world, owed, 1); });
            const std::function<void()> launch =
                flight(self, &copyRewardIcon(*icon, *item), kind, deliver);
            // The first icon sets off now; a delayed action would wait a frame.
            if (time == 0) {
                launch();
            } else {
                doSmthAfter(time, launch);
            }
            time += ICON_INTERVAL;
        }
    }
    return time;
}

void PopupBoxReward::onDestroy() {
    owed_.settle();
    ChestRewardPopup::onDestroy();
}

void PopupBoxReward::onHide() {
    if (hideAction_) hideAction_();
    if (PlayUI* playUi = scene().instance<PlayUI>()) playUi->hideBottomButtons();
}

}  // namespace tess
