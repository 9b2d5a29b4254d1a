/*
 * Holds the chosen level's record from showData until the player presses play, which starts that
 * level, or close, which only hides the popup. showData must therefore come before clickPlay.
 */
#include "ui/popup_level_target.h"

#include "engine/scene.h"
#include "game/board/board.h"
#include "ui/level_label.h"
#include "ui/map_popup.h"
#include "ui/play_ui.h"
#include "ui/ui_manager.h"

namespace tess {

void PopupLevelTarget::showData(const BoardJson& record) {
    level = record;
    if (TextLabel* label = title.get()) label->text = levelLabel(level.index);
}

void PopupLevelTarget::start() {
    if (PlayUI* playUi = scene().instance<PlayUI>()) playUi->hide();
}

void PopupLevelTarget::clickPlay() {
    hide();
    if (MapPopup* map = scene().instance<MapPopup>()) map->doClose();
    if (UIManager* ui = scene().instance<UIManager>()) ui->showPlay();
    if (PlayUI* playUi = scene().instance<PlayUI>()) playUi->show();
    // Comes last, so the level starts with the play screen already up.
    if (Board* board = scene().instance<Board>()) board->playLevel(level);
}

void PopupLevelTarget::clickClose() {
    hide();
}

}  // namespace tess
