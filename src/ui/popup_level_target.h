// Announces the chosen level and starts it. Opened with the record Board::loadLevel
// returned, from the home screen's play button and from the level map. Shows
// what the level holds: its time limit, a small picture of the board's shape
// and a line for each feature it brings. Relies on the scene's UIManager,
// PlayUI and Board; a missing one skips its step.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/drawables.h"
#include "engine/object_ref.h"
#include "game/board/board_json.h"
#include "ui/popup.h"

namespace tess {

class PopupLevelTarget : public Popup {
  public:
    static constexpr size_t MAX_FEATURE_LINES = 4;
    // The board picture fits this box, in the popup's units, each cell at most CELL_STEP.
    static constexpr float SHAPE_WIDTH = 300;
    static constexpr float SHAPE_HEIGHT = 220;
    static constexpr float CELL_STEP = 24;
    static constexpr std::string_view SHAPE_CELL = "shape_cell";

    // Set by the template.
    ComponentRef<TextLabel> title;
    ComponentRef<TextLabel> timeText;
    ObjectRef shape;  // the cells of the board's picture go under it
    int32_t shapeLayer = 0;
    int32_t shapeOrder = 0;
    std::array<ComponentRef<TextLabel>, MAX_FEATURE_LINES> featureTexts;
    // The level to start; its index is set.
    BoardJson level;

    void showData(const BoardJson& record);
    // Closes an open map first, then starts the level on the play screen.
    void clickPlay();
    void clickClose();

    // The play screen's bars stay out of the way behind the popup.
    void start() override;

  private:
    void drawShape(const BoardJson& record);
};

// "Time 01:30", or that the level has none.
std::string timeLimitLine(const BoardJson& level);
// One line for each thing the level brings beyond plain pairs, in a fixed order:
// shifting, ring rotation, bombs, rockets.
std::vector<std::string> levelFeatureLines(const BoardJson& level);

}  // namespace tess
