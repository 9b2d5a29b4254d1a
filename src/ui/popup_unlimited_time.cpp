/*
 * Opening the popup reports it to analytics and writes the charge count held by PlayUI into the
 * label. A rewarded video leads to addCharge, which credits PlayUI and hides the popup.
 */
#include "ui/popup_unlimited_time.h"

#include <string>

#include "engine/scene.h"
#include "services/game_analytic.h"
#include "ui/play_ui.h"
#include "ui/rewarded_video.h"

namespace tess {

void PopupUnlimitedTime::show() {
    if (GameAnalytic* analytic = scene().instance<GameAnalytic>()) analytic->onShowUnlimitTime();
    const PlayUI* playUi = scene().instance<PlayUI>();
    // The count is read once per opening; addCharge closes the popup, so the text needs no
    // refresh.
    if (TextLabel* label = ownedText.get(); label && playUi) {
        label->text = "You have " + std::to_string(playUi->currentUnlimitTime());
    }
}

void PopupUnlimitedTime::clickVideo() {
    showRewardedVideoFor(*this, &PopupUnlimitedTime::addCharge);
}

void PopupUnlimitedTime::addCharge() {
    if (GameAnalytic* analytic = scene().instance<GameAnalytic>()) {
        analytic->onPlayVideoUnlimitTime();
    }
    if (PlayUI* playUi = scene().instance<PlayUI>()) playUi->addUnlimitTime(1);
    hide();
}

void PopupUnlimitedTime::clickClose() {
    hide();
}

}  // namespace tess
