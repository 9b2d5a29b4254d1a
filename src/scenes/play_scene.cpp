/*
 * Creates the camera and the board object in a scene and hands back plain pointers to the two
 * components. The board is filled in step by step: its templates and cell distances, its links to
 * the screens, then the combo display and the child objects it works with. The combo objects stand
 * at the scene's root, whereas the ways, the tutorial shade and the swap effect are children of
 * the board.
 */
#include "scenes/play_scene.h"

#include "engine/drawables.h"
#include "engine/skeleton_animation.h"
#include "scenes/board_wiring.h"
#include "scenes/tile_template.h"
#include "scenes/way_node_template.h"
#include "tools/levelgen/level_generate.h"

namespace tess {
namespace {

// The combo banner plays "combo1".."combo50", its text over the dark plate of
// its "Plate" child, which plays the same; the bar under it shows the window
// left as the fill of its "Progress" child.
void addComboDisplay(Scene& scene, Board& board) {
    // Shared by the text and its plate, so that the two skeletons line up.
    constexpr Vec2 BANNER_SIZE{3.6f, 1.0f};
    GameObject& banner = scene.createObject("ComboBanner");
    banner.setLocalPosition(COMBO_BANNER_POSITION);
    auto& animation = banner.addComponent<SkeletonAnimation>();
    animation.sortingLayer = COMBO_SORTING_LAYER;
    animation.orderInLayer = 1;
    animation.size = BANNER_SIZE;
    auto& plate = scene.createObject("Plate", &banner).addComponent<SkeletonAnimation>();
    plate.sortingLayer = COMBO_SORTING_LAYER;
    plate.size = BANNER_SIZE;
    board.comboObject = &banner;

    GameObject& timer = scene.createObject("ComboTimer");
    timer.setLocalPosition(COMBO_TIMER_POSITION);
    auto& frame = timer.addComponent<Sprite>();
    frame.sprite = "combo_timer";
    frame.sortingLayer = COMBO_SORTING_LAYER;
    frame.size = {3.0f, 0.25f};
    auto& progress = scene.createObject("Progress", &timer).addComponent<Image>();
    progress.sprite = "combo_progress";
    progress.sortingLayer = COMBO_SORTING_LAYER;
    progress.orderInLayer = 1;
    // Same size as the frame, so a full bar covers the frame exactly and a partial fill shows the
    // frame behind it.
    progress.size = {3.0f, 0.25f};
    timer.setActive(false);
    board.comboTimer = &timer;
}

// Darkens everything below the highlighted tutorial tiles (drawn at 201 and up).
void addTutorialOverlay(Scene& scene, GameObject& boardObject) {
    // Being a child of the board, the shade moves and hides with it. Its order of 200 has to stay
    // below the 201 at which highlighted tiles start, or it would darken them too.
    GameObject& tutorial = scene.createObject("Tutorial", &boardObject);
    auto& shade = tutorial.addComponent<Sprite>();
    shade.sprite = "tutorial_overlay";
    shade.color = {0, 0, 0, 0.6f};
    shade.orderInLayer = TUTORIAL_OVERLAY_ORDER;
    shade.size = {TUTORIAL_OVERLAY_SIZE, TUTORIAL_OVERLAY_SIZE};
    tutorial.setActive(false);
}

}  // namespace

PlayScene buildPlayScene(Scene& scene) {
    PlayScene built;
    GameObject& cameraObject = scene.createObject("Main Camera");
    built.camera = &cameraObject.addComponent<Camera>();
    // Registers the camera as the scene's instance before any of the board's components are
    // created.
    scene.setInstance<Camera>(built.camera);

    GameObject& boardObject = scene.createObject("Board");
    boardObject.addComponent<LevelGenerate>();
    Board& board = boardObject.addComponent<Board>();
    board.pieceTemplate = makeTileTemplate();
    board.wayNodeTemplate = makeWayNodeTemplate();
    board.xDistance = CELL_DISTANCE_X;
    board.yDistance = CELL_DISTANCE_Y;
    wireBoardToScreens(board);
    addComboDisplay(scene, board);
    scene.createObject("Ways", &boardObject);
    addTutorialOverlay(scene, boardObject);
    scene.createObject("SwapEffect", &boardObject).setActive(false);
    built.board = &board;
    return built;
}

}  // namespace tess
