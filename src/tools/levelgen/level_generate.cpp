/*
 * Turns designer settings and key presses into an edited board and a level record. The usual path
 * is to build the board, optionally stamp a shape, fill the tiles with numbers, add schedules and
 * save. Tile numbers live on the scene's board, while size, schedules and flags live in this
 * component, and the two meet when the record is built. The board is looked up anew for each
 * command, so none is held between calls.
 */
#include "tools/levelgen/level_generate.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/keys.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "game/board/board.h"
#include "tools/levelgen/board_shapes.h"
#include "tools/levelgen/level_file.h"

namespace tess {

Board* LevelGenerate::board() const {
    return scene().instance<Board>();
}

// The tap mode keys test the board here; the other commands deal with a missing board themselves.
void LevelGenerate::onKeyDown(int key) {
    if (!editorEnabled) return;
    Board* target = board();
    switch (key) {
        case key::letter('A'):
            generateSeri();
            break;
        case key::letter('G'):
            generateMap();
            break;
        case key::letter('H'):
            doGenerate();
            break;
        case key::letter('M'):
            stampShape();
            break;
        case key::letter('N'):
            selectNextShape();
            break;
        case key::letter('L'):
            logJson();
            break;
        case key::letter('Q'):
            if (target) target->setClickType(Board::CLICK_CHOOSE);
            break;
        case key::letter('W'):
            if (target) target->setClickType(Board::CLICK_REMOVE);
            break;
        case key::letter('E'):
            if (target) target->setClickType(Board::CLICK_CHANGE);
            break;
        case key::letter('P'):
            if (target) target->setClickType(Board::CLICK_SWAP);
            break;
        case key::letter('S'):
            saveData();
            break;
        case key::letter('B'):
            addBomb(bombTurn, static_cast<float>(bombDuration));
            break;
        case key::letter('D'):
            addDir(dirTurn, dirValue);
            break;
        default:
            break;
    }
}

// Applies the flag at once in both directions. Hiding depends on this call, since update only acts
// while labels are shown.
void LevelGenerate::showDebugLabels(bool shown) {
    debugLabelsShown_ = shown;
    applyDebugLabels();
}

void LevelGenerate::update(float /*dt*/) {
    // Tiles come and go with every level the editor builds or plays.
    if (debugLabelsShown_) applyDebugLabels();
}

// Passes the flag on as it is, so the same walk shows or hides the labels.
void LevelGenerate::applyDebugLabels() const {
    const Board* target = board();
    if (!target) return;
    const PieceGrid& map = target->getPieces();
    for (int32_t r = 0; r < map.rows(); ++r) {
        for (int32_t c = 0; c < map.cols(); ++c) {
            if (const Piece* piece = map.at(r, c)) {
                piece->gameObject().setChildActive("Debug", debugLabelsShown_);
            }
        }
    }
}

// Rebuilding drops the bomb and direction schedules, so they don't carry over into the next level.
// Schedules must therefore be added after this call, as generateAuto does.
void LevelGenerate::generateMap() {
    Board* target = board();
    if (!target) return;
    target->destroyBoard();
    target->setSize(R, C, COUNT);
    target->generateBoardForDebug();
    applyDebugLabels();
    listBomb.clear();
    listDir.clear();
}

bool LevelGenerate::stampShape() {
    Board* target = board();
    if (!target) return false;
    const BoardShape* shape = findBoardShape(SHAPE);
    if (!shape) {
        logLine("stampShape: no shape \"" + SHAPE + "\"; the shapes are " + boardShapeNames());
        return false;
    }
    // The mask is made for the grid's present size, not for R and C.
    const PieceGrid& map = target->getPieces();
    if (!target->stampShape(shapeMask(*shape, map.rows(), map.cols()))) {
        logLine("stampShape: " + SHAPE + " does not fit a " + std::to_string(map.rows()) + " x " +
                std::to_string(map.cols()) + " board");
        return false;
    }
    applyDebugLabels();
    return true;
}

void LevelGenerate::selectNextShape() {
    const std::span<const BoardShape> shapes = boardShapes();
    const auto current = std::find_if(shapes.begin(), shapes.end(),
                                      [this](const BoardShape& s) { return s.name == SHAPE; });
    // A name that matches no shape, such as the empty one of the full board, starts the cycle at
    // the first shape. Stepping past the last clears the name again.
    if (current == shapes.end()) {
        SHAPE = shapes.front().name;
    } else if (current + 1 == shapes.end()) {
        SHAPE.clear();
    } else {
        SHAPE = (current + 1)->name;
    }
    logLine("shape " + (SHAPE.empty() ? std::string("full board") : SHAPE));
}

namespace {

// A cell without a tile is either a null piece or a piece whose number is NUMBER_NONE, and both
// must count as empty.
bool holdsTile(const Piece* piece) {
    return piece && piece->number != NUMBER_NONE;
}

}  // namespace

int32_t LevelGenerate::tileCount() const {
    const Board* target = board();
    if (!target) return 0;
    const PieceGrid& map = target->getPieces();
    int32_t n = 0;
    for (int32_t r = 0; r < R; ++r) {
        for (int32_t c = 0; c < C; ++c) n += holdsTile(map.at(r, c));
    }
    return n;
}

// Numbers the existing tiles in row order, rockets first and then pairs. It depends on tileCount
// and the last loop using the same test for a tile, so that there is a value for each one.
void LevelGenerate::doGenerate() {
    Board* target = board();
    if (!target) return;
    const PieceGrid& map = target->getPieces();
    const int32_t n = tileCount();
    logLine("count " + std::to_string(n));
    if (n % 2 != 0) logLine("an odd count: one tile will have no partner");

    // The clamp keeps a negative count from becoming a huge size and limits rockets to the tiles
    // there are.
    std::vector<int32_t> values(static_cast<size_t>(std::clamp(ROCKET_COUNT, 0, n)), NUMBER_ROCKET);
    for (int32_t i = 0; i < n - ROCKET_COUNT; ++i) {
        // Halving i gives neighbours the same value, and the remainder wraps round the kinds. With
        // 40 tiles, 4 rockets and COUNT 10, i runs from 0 to 35 and i / 2 from 0 to 17, so values
        // 0 to 7 go to four tiles each and 8 and 9 to two. A COUNT of 0 skips the remainder, which
        // would divide by zero, and each pair gets its own value.
        const int32_t value = COUNT != 0 ? (i / 2) % COUNT : i / 2;
        logLine("v " + std::to_string(value));
        values.push_back(value);
    }
    size_t k = 0;
    for (int32_t r = 0; r < R; ++r) {
        for (int32_t c = 0; c < C; ++c) {
            // k moves only on cells with a tile, so gaps use up no value and pairs stay complete.
            if (!holdsTile(map.at(r, c))) continue;
            logLine("setValue at " + std::to_string(k));
            target->setPieceNumber(r, c, values[k]);
            ++k;
        }
    }
}

// Only extends the list that toJson copies into the record; the board is not told.
void LevelGenerate::addBomb(int32_t turn, float duration) {
    listBomb.push_back(BombJson{turn, duration});
}

void LevelGenerate::addDir(int32_t turn, int32_t value) {
    listDir.push_back(DirJson{turn, value});
}

// Pieces go in row by row, R times C of them, so the cell at row i and column j is entry i * C +
// j. Empty cells are written as NUMBER_NONE to keep that position, and without a board every entry
// is.
BoardJson LevelGenerate::toJson() const {
    BoardJson json;
    json.index = levelIndex;
    json.R = R;
    json.C = C;
    const Board* target = board();
    for (int32_t i = 0; i < R; ++i) {
        for (int32_t j = 0; j < C; ++j) {
            const Piece* piece = target ? target->getPieces().at(i, j) : nullptr;
            json.pieces.push_back(piece ? piece->number : NUMBER_NONE);
        }
    }
    json.bombs = listBomb;
    json.dirs = listDir;
    json.needRandomPos = NEED_RANDOM;
    json.needRandomDir = NEED_RANDOM_DIR;
    json.duration = DURATION;
    return json;
}

void LevelGenerate::logJson() const {
    logLine("BoardData " + toJson().toString());
}

// The stored error describes the latest save only, as a success clears it. generateSeriNext ends
// the series when this returns false.
bool LevelGenerate::saveString(const BoardJson& json) {
    const LevelWrite written = writeLevelFile(levelFolder, json);
    if (!written.ok) {
        lastSaveError_ = written.error;
        logWarning("saveString failed: " + written.error);
        return false;
    }
    lastSaveError_.clear();
    logLine("saveString to " + written.path.string());
    return true;
}

}  // namespace tess
