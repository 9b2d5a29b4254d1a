/*
 * Pays a fixed sum of gold for a watched video or, once showX2Gold has switched the popup over,
 * only asks for confirmation and hands control to the stored action. On the free path clickVideo
 * requests the video, the payment records and saves the owed gold before coins fly, and a chain of
 * timers closes the popup. canClose_ keeps clickClose from acting while coins are still leaving.
 */
#include "ui/popup_free_gold.h"

#include <string>

#include "economy/home_manager.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "services/game_analytic.h"
#include "state/owed_record.h"
#include "ui/gold_coins.h"
#include "ui/rewarded_video.h"
#include "ui/ui_manager.h"

namespace tess {

void PopupFreeGold::show() {
    if (GameAnalytic* analytic = scene().instance<GameAnalytic>()) analytic->onShowFreeGold();
}

void PopupFreeGold::showX2Gold(int32_t gold, std::function<void()> confirmAction) {
    if (TextLabel* label = goldText.get()) label->text = std::to_string(gold);
    confirmVideoAction_ = std::move(confirmAction);
    isX2_ = true;
}

void PopupFreeGold::clickVideo() {
    if (isX2_) {
        if (GameAnalytic* analytic = scene().instance<GameAnalytic>()) analytic->onConfirmX2Gold();
        if (confirmVideoAction_) confirmVideoAction_();
        hide();
        return;
    }
    // Every video pays, also one whose reward comes after the popup closed itself.
    Scene& world = scene();
    // Read now because the callback below may run when this popup is gone; it captures the scene
    // and this point, not the popup.
    const Vec3 from = coinStart();
    showRewardedVideoFor(*this, &PopupFreeGold::payFreeGold,
                         [&world, from] { payFreeGoldFrom(world, from); });
}

Vec3 PopupFreeGold::coinStart() const {
    // Coins and popups share the one world camera, so the point's world
    // position is where the coins appear on screen.
    const GameObject* cover = gameObject().findChild(COVER);
    const GameObject* from = cover ? cover->findChild(GOLD_FROM) : nullptr;
    return (from ? *from : gameObject()).worldPosition();
}

void PopupFreeGold::payFreeGoldFrom(Scene& scene, Vec3 from) {
    if (GameAnalytic* analytic = scene.instance<GameAnalytic>()) analytic->onPlayVideoFreeGold();
    // Owed and stamped in one flush, before the first coin leaves.
    addOwed(scene.prefs(), Owed::Gold, FREE_GOLD);
    if (HomeManager* home = scene.instance<HomeManager>()) home->onFreeGold();
    scene.prefs().flush();
    if (UIManager* ui = scene.instance<UIManager>()) ui->payGoldInCoins(from, FREE_GOLD, nullptr);
}

void PopupFreeGold::payFreeGold() {
    canClose_ = false;
    payFreeGoldFrom(scene(), coinStart());
    const ComponentRef<PopupFreeGold> self(this);
    // With n coins the last one leaves after n - 1 intervals, so five would give four. The list
    // must not be empty, since its unsigned size minus 1 would wrap.
    const float lastCoinStart =
        UIManager::COIN_INTERVAL * static_cast<float>(goldCoinValues(FREE_GOLD).size() - 1);
    doSmthAfter(lastCoinStart, [self] {
        PopupFreeGold* popup = self.get();
        if (!popup) return;
        // Must precede the timed close, because clickClose returns early while this is false.
        popup->canClose_ = true;
        popup->doSmthAfter(CLOSE_AFTER_LAST_COIN, [self] {
            if (PopupFreeGold* live = self.get()) live->clickClose();
        });
    });
}

void PopupFreeGold::clickClose() {
    if (!canClose_) return;
    hide();
    // Closing the confirmation only hides it; the free offer also returns home.
    if (isX2_) return;
    if (UIManager* ui = scene().instance<UIManager>()) ui->showHome();
}

}  // namespace tess
