/*
 * Fills the board's callbacks so that game events reach the play screen and the popups without the
 * board knowing either. Each callback captures only the scene and finds its receiver when called,
 * so a screen may appear or go after the wiring is done.
 */
#include "scenes/board_wiring.h"

#include "engine/scene.h"
#include "ui/play_ui.h"
#include "ui/popup_manager.h"

namespace tess {

// Assigns every callback anew, replacing what was set before.
void wireBoardToScreens(Board& board) {
    // The scene owns the board, so it outlives every call of these.
    Scene& scene = board.scene();
    board.hasPopupHovering = [&scene] {
        const PopupManager* popups = scene.instance<PopupManager>();
        return popups && popups->hasPopupHovering();
    };
    board.onLevelStarted = [&scene](const BoardJson& level) {
        if (PlayUI* playUi = scene.instance<PlayUI>()) playUi->setBoardData(level);
    };
    board.starLandingPoint = [&scene](int32_t comboX) -> std::optional<Vec3> {
        if (PlayUI* playUi = scene.instance<PlayUI>()) return playUi->onPreAddStar(comboX);
        // Without a play screen there is no landing point, and the board gets none instead of a
        // made-up position.
        return std::nullopt;
    };
    board.onStarEarned = [&scene](int32_t comboX) {
        if (PlayUI* playUi = scene.instance<PlayUI>()) playUi->onAddStar(comboX);
    };
    board.onStarBurst = [&scene](GameObject& burst, Vec2 size) {
        if (PlayUI* playUi = scene.instance<PlayUI>()) playUi->keepOffHudControls(burst, size);
    };
    board.onTutorialText = [&scene](std::optional<int32_t> text) {
        PlayUI* playUi = scene.instance<PlayUI>();
        if (!playUi) return;
        // A value shows that text; none hides the text.
        if (text) {
            playUi->showTutText(*text);
        } else {
            playUi->hideTutText();
        }
    };
    board.onTutorialHidden = [&scene] {
        if (PlayUI* playUi = scene.instance<PlayUI>()) playUi->hideTutorial();
    };
    board.onVictoryDue = [&scene](const BoardJson& level, int32_t comboCount,
                                  int32_t playingSeconds) {
        // The play screen only supplies star figures here, so without it the level-complete popup
        // still opens, with zeros for both. Without a popup manager nothing happens.
        const PlayUI* playUi = scene.instance<PlayUI>();
        if (PopupManager* popups = scene.instance<PopupManager>()) {
            popups->showLevelComplete(level, playUi ? playUi->starMark : 0,
                                      playUi ? playUi->currentStar : 0, comboCount, playingSeconds);
        }
    };
    board.onFailureDue = [&scene](int32_t level) {
        if (PopupManager* popups = scene.instance<PopupManager>()) popups->showLevelFailed(level);
    };
}

}  // namespace tess
