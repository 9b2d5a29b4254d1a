#include "scenes/play_scene.h"

#include "scenes/tile_template.h"
#include "scenes/way_node_template.h"
#include "tools/levelgen/level_generate.h"

namespace tess {

PlayScene buildPlayScene(Scene& scene) {
    PlayScene built;
    GameObject& cameraObject = scene.createObject("Main Camera");
    built.camera = &cameraObject.addComponent<Camera>();
    scene.setInstance<Camera>(built.camera);

    GameObject& boardObject = scene.createObject("Board");
    boardObject.addComponent<LevelGenerate>();
    Board& board = boardObject.addComponent<Board>();
    board.pieceTemplate = makeTileTemplate();
    board.wayNodeTemplate = makeWayNodeTemplate();
    board.xDistance = CELL_DISTANCE_X;
    board.yDistance = CELL_DISTANCE_Y;
    scene.createObject("Ways", &boardObject);
    scene.createObject("Tutorial", &boardObject).setActive(false);
    scene.createObject("SwapEffect", &boardObject).setActive(false);
    built.board = &board;
    return built;
}

}  // namespace tess
