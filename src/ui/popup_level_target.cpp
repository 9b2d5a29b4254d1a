/*
 * Fills the popup that announces a level: showData turns the level's record into a title, a time
 * line, up to four feature lines and a small picture of the board. The two free functions build
 * their text from the record alone and leave the scene untouched. The popup keeps its own copy of
 * the record, and clickPlay hands that copy to the Board once the popups are closed and the play
 * screen is up.
 */
#include "ui/popup_level_target.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "game/board/board.h"
#include "game/board/tile_values.h"
#include "ui/clock_text.h"
#include "ui/level_label.h"
#include "ui/map_popup.h"
#include "ui/play_ui.h"
#include "ui/ui_manager.h"

namespace tess {
namespace {

std::string counted(size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace

std::string timeLimitLine(const BoardJson& level) {
    if (level.duration <= 0) return "No time limit";
    // Rounded up, so 89.2 seconds reads as 90, "Time 01:30", and a limit under one second still
    // shows as one.
    return "Time " + clockText(static_cast<int32_t>(std::ceil(level.duration)));
}

std::vector<std::string> levelFeatureLines(const BoardJson& level) {
    // The flag alone is enough for the sliding line, even when dirs is empty.
    bool shifts = level.needRandomDir;
    bool rotates = false;
    for (const DirJson& dir : level.dirs) {
        if (dir.value == Board::DIR_BANGCHUYEN) {
            rotates = true;
        } else if (dir.value != Board::DIR_NONE) {
            shifts = true;
        }
    }
    const size_t rockets =
        static_cast<size_t>(std::count(level.pieces.begin(), level.pieces.end(), NUMBER_ROCKET));
    std::vector<std::string> lines;
    if (shifts) lines.emplace_back("The tiles slide after each match");
    if (rotates) lines.emplace_back("The board turns in rings");
    if (!level.bombs.empty()) lines.push_back(counted(level.bombs.size(), "bomb", "bombs"));
    if (rockets > 0) lines.push_back(counted(rockets, "rocket", "rockets"));
    return lines;
}

void PopupLevelTarget::showData(const BoardJson& record) {
    level = record;
    if (TextLabel* label = title.get()) label->text = levelLabel(level.index);
    if (TextLabel* label = timeText.get()) label->text = timeLimitLine(level);
    const std::vector<std::string> lines = levelFeatureLines(level);
    // Labels beyond the last line are emptied and switched off: with two lines, labels 2 and 3 go
    // inactive.
    for (size_t i = 0; i < featureTexts.size(); ++i) {
        TextLabel* label = featureTexts[i].get();
        if (!label) continue;
        label->text = i < lines.size() ? lines[i] : "";
        label->gameObject().setActive(i < lines.size());
    }
    drawShape(level);
}

// One small square per occupied cell, row 0 at the bottom as on the board;
// all alike, as the level's start shuffles the tiles among them.
void PopupLevelTarget::drawShape(const BoardJson& record) {
    GameObject* holder = shape.get();
    if (!holder || record.R <= 0 || record.C <= 0) return;
    // The tightest limit wins: 15 columns and 10 rows give 300/15 = 20 and 220/10 = 22 against the
    // cap of 24, so step is 20 and a square is 17 wide.
    const float step = std::min({CELL_STEP, SHAPE_WIDTH / static_cast<float>(record.C),
                                 SHAPE_HEIGHT / static_cast<float>(record.R)});
    const float cell = step * 0.85f;
    for (int32_t r = 0; r < record.R; ++r) {
        for (int32_t c = 0; c < record.C; ++c) {
            const size_t at = static_cast<size_t>(record.C) * r + c;
            // A piece list shorter than R * C leaves the remaining cells blank.
            if (at >= record.pieces.size() || record.pieces[at] == NUMBER_NONE) continue;
            GameObject& square = scene().createObject("Cell", holder);
            // Centres the picture on the holder: with step 20 and 15 columns, column 0 lies at
            // -140 and column 14 at 140.
            square.setLocalPosition({(static_cast<float>(c) - (record.C - 1) * 0.5f) * step,
                                     (static_cast<float>(r) - (record.R - 1) * 0.5f) * step, 0});
            Image& image = square.addComponent<Image>();
            image.sprite = std::string(SHAPE_CELL);
            image.size = {cell, cell};
            image.sortingLayer = shapeLayer;
            image.orderInLayer = shapeOrder;
        }
    }
}

void PopupLevelTarget::start() {
    // clickPlay shows these bars again; clickClose does not.
    if (PlayUI* playUi = scene().instance<PlayUI>()) playUi->hide();
}

void PopupLevelTarget::clickPlay() {
    hide();
    if (MapPopup* map = scene().instance<MapPopup>()) map->doClose();
    if (UIManager* ui = scene().instance<UIManager>()) ui->showPlay();
    if (PlayUI* playUi = scene().instance<PlayUI>()) playUi->show();
    // Reads the popup's own record after hide(), so the popup must still exist until this returns.
    if (Board* board = scene().instance<Board>()) board->playLevel(level);
}

void PopupLevelTarget::clickClose() {
    hide();
}

}  // namespace tess
