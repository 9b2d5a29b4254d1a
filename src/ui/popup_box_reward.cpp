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
    void (PlayUI::*add)(int32_t);
    // Change icons land without a sound.
    bool landsWithSound;
};

// In the order the contents travel and the icons set off.
constexpr std::array<BoosterKind, 4> KINDS = {{
    {&PopupBoxReward::changeObject, &PlayUI::changeButton, &PlayUI::addChangeCount, false},
    {&PopupBoxReward::swapObject, &PlayUI::swapButton, &PlayUI::addSwapCount, true},
    {&PopupBoxReward::defuseObject, &PlayUI::defuseButton, &PlayUI::addDefuseCount, true},
    {&PopupBoxReward::searchObject, &PlayUI::searchButton, &PlayUI::addSearchCount, true},
}};

// Adds one of the kind on the play screen, with the kind's sound.
std::function<void()> arrival(const ComponentRef<PopupBoxReward>& self, const BoosterKind& kind) {
    return [self, kind] {
        const PopupBoxReward* popup = self.get();
        if (!popup) return;
        if (PlayUI* playUi = popup->scene().instance<PlayUI>()) (playUi->*kind.add)(1);
        if (kind.landsWithSound) playEffect(popup->scene(), sound::EAT_STAR);
    };
}

// Sends the flyer to the kind's button on the play screen.
std::function<void()> flight(const ComponentRef<PopupBoxReward>& self, const ObjectRef& flyer,
                             const BoosterKind& kind) {
    return [self, flyer, kind] {
        const PopupBoxReward* popup = self.get();
        GameObject* icon = flyer.get();
        const PlayUI* playUi = popup ? popup->scene().instance<PlayUI>() : nullptr;
        const GameObject* button = playUi ? (playUi->*kind.button).get() : nullptr;
        if (icon && button) flyObjectTo(*icon, *button, arrival(self, kind));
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
    show(2 * counts_[0], 2 * counts_[1], 2 * counts_[2], 2 * counts_[3], hideAction_);
    doSmthAfter(DOUBLED_CLAIM_DELAY, [this] { clickClaim(); });
}

float PopupBoxReward::doClaim() {
    const ComponentRef<PopupBoxReward> self(this);
    float time = 0;
    for (size_t i = 0; i < KINDS.size(); ++i) {
        const BoosterKind& kind = KINDS[i];
        GameObject* item = (this->*kind.item).get();
        const GameObject* icon = item ? item->findChild(ICON) : nullptr;
        if (!icon) continue;
        for (int32_t n = 0; n < counts_[i]; ++n) {
            const std::function<void()> launch = flight(self, &copyRewardIcon(*icon, *item), kind);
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

void PopupBoxReward::onHide() {
    if (hideAction_) hideAction_();
    if (PlayUI* playUi = scene().instance<PlayUI>()) playUi->hideBottomButtons();
}

}  // namespace tess
