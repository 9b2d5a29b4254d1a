// On every board size the board, a path along its outer ring and the combo
// banner stay in the screen between the HUD's bars, and the banner covers
// neither a tile nor the level title. Measured on the laid-out boxes of the
// real play screen, in shares of the screen's half-height.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/skeleton_animation.h"
#include "play_rig.h"
#include "scenes/play_screen_template.h"

namespace tess {
namespace {

using play_test::levelWithTiles;

struct Span {
    float low = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
    void add(float a, float b) {
        low = std::min(low, std::min(a, b));
        high = std::max(high, std::max(a, b));
    }
    bool overlaps(const Span& other) const { return low < other.high && other.low < high; }
};

// The vertical span of every drawable under an object, in world units.
void addWorldSpan(const GameObject& object, Span& span) {
    for (const auto& component : object.components()) {
        if (const auto* drawable = dynamic_cast<const Drawable*>(component.get())) {
            const float half = 0.5f * drawable->size.y * std::abs(object.worldScale().y);
            span.add(object.worldPosition().y - half, object.worldPosition().y + half);
        }
    }
    for (const auto& child : object.children()) addWorldSpan(*child, span);
}

struct BoardSize {
    int32_t rows;
    int32_t cols;
};

class BoardFramingTest : public ::testing::TestWithParam<BoardSize> {
  protected:
    BoardFramingTest() { rig.launchPlay(); }
    play_test::PlayRig rig;
};

TEST_P(BoardFramingTest, TheRingAndTheBannerStayBetweenTheBarsOffTheTilesAndTheTitle) {
    const BoardSize size = GetParam();
    rig.step();
    rig.board().playLevel(levelWithTiles(12, size.rows, size.cols, size.rows * size.cols, 60));
    rig.step();
    const Camera& camera = *rig.scene->instance<Camera>();
    const float eye = camera.gameObject().worldPosition().y;
    const float s = camera.orthographicSize;
    const auto screenShare = [&](float worldY) { return (worldY - eye) / s; };
    // The HUD is drawn at its own scale; its units are shares of the design half-height.
    const float hudUnit = CANVAS_HALF_HEIGHT * CANVAS_TO_WORLD;
    const GameObject& hud = rig.ui->gameObject();
    const GameObject& levelName = *hud.findChild("Top/LevelName");
    Span top, bottom, title;
    addWorldSpan(*hud.findChild("Top"), top);
    addWorldSpan(*rig.ui->bottomButton.get(), bottom);
    addWorldSpan(levelName, title);
    const float hudTop = top.low / hudUnit, hudBottom = bottom.high / hudUnit;

    // A path along the ring, with its stars, reaches half a unit past the ring's cells.
    constexpr float REACH = 0.5f;
    const Board& board = rig.board();
    const float ringTop = screenShare(board.getPosition(size.rows, 0).y + REACH);
    const float ringBottom = screenShare(board.getPosition(-1, 0).y - REACH);
    EXPECT_LE(ringTop, hudTop) << "the top ring path runs under the top bar";
    EXPECT_GE(ringBottom, hudBottom) << "the bottom ring path runs under the booster bar";
    const float ringSide = board.getPosition(0, size.cols).x + REACH - camera.gameObject().worldPosition().x;
    EXPECT_LE(ringSide, s * CANVAS_WIDTH / (2 * CANVAS_HALF_HEIGHT)) << "the side ring is cut off";

    const float tilesTop = screenShare(board.getPosition(size.rows - 1, 0).y + 0.5f * board.yDistance);
    for (const ObjectRef& part : {board.comboObject, board.comboTimer}) {
        Span box;
        addWorldSpan(*part.get(), box);
        const Span shown{screenShare(box.low), screenShare(box.high)};
        EXPECT_GE(shown.low, ringTop) << part->name() << " covers the board or its ring";
        EXPECT_LE(shown.high, hudTop) << part->name() << " runs into the top bar";
        const Span titleShown{title.low / hudUnit, title.high / hudUnit};
        EXPECT_FALSE(shown.overlaps(titleShown)) << part->name() << " covers the level title";
        EXPECT_GT(shown.low, tilesTop);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BoardFramingTest,
                         ::testing::Values(BoardSize{5, 3}, BoardSize{8, 5}, BoardSize{10, 7},
                                           BoardSize{12, 7}),
                         [](const auto& info) {
                             return std::to_string(info.param.rows) + "x" +
                                    std::to_string(info.param.cols);
                         });

}  // namespace
}  // namespace tess
