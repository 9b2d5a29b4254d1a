/*
 * Sets up a level's tile grid and keeps it consistent. The playLevel() calls lead to
 * processLevel(), which removes the old tiles, resets the state of the level, creates the new
 * tiles and shuffles or arranges them before the first turn opens. The grid in map decides where a
 * tile is; swapPosition() and doArrange() bring each piece's own row and column in line with it.
 * Connection searches run on a plain snapshot of the grid, rebuilt only after tiles have changed.
 */
#include "game/board/board.h"

#include <algorithm>
#include <string>

#include "anim/move_component.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "game/board/level_reader.h"
#include "services/game_analytic.h"
#include "state/pref_keys.h"
#include "state/saved_range.h"

namespace tess {
namespace {

// Drawing order of a tile: lower rows are drawn over higher rows.
constexpr int32_t TILE_ORDER_BASE = 50;
constexpr float ARRANGE_GLIDE_TIME = 0.5f;

}  // namespace

void Board::awake() {
    scene().setInstance<Board>(this);
    // Tiles are created as children of this object, so their skeletons find this clock when they
    // look upwards for one.
    swayClock_ = &gameObject().addComponent<SwayClock>();
}

void Board::start() {
    // Claims the instance again, in case another Board took it after this one's awake().
    scene().setInstance<Board>(this);
}

// Levels 1 to 4 wait 8, and the formula takes over at the same value: level 5 gives 8, level 10
// gives 18, and from level 16 on it stays at 30. Levels of 0 or below give -1.
float Board::hintDelay(int32_t level) {
    if (level <= 0) return -1;
    if (level < 5) return 8;
    return static_cast<float>(std::min(2 * level - 2, 30));
}

// From 8 columns on the size grows by one per column, starting at 13, just above the 12.8 for 7
// columns.
float Board::cameraSizeForColumns(int32_t cols) {
    if (cols <= 5) return 9.4f;
    if (cols == 6) return 11.5f;
    if (cols == 7) return 12.8f;
    return static_cast<float>(cols + 5);
}

// ---- Levels ----

std::optional<BoardJson> Board::loadLevel(int32_t index) {
    const LevelReader* loader = gameObject().getComponent<LevelReader>();
    if (!loader) {
        logWarning("Load failed : the board has no level loader");
        return std::nullopt;
    }
    std::optional<BoardJson> level = loader->loadLevel(index);
    if (level) level->index = index;
    return level;
}

void Board::playLevel(int32_t index) {
    // Set before loading and kept when the load fails, so resetGame() tries the same level again
    // and nextLevel() counts on from it. processLevel() reads it too.
    levelIndex = index;
    const LevelReader* loader = gameObject().getComponent<LevelReader>();
    std::optional<BoardJson> level = loader ? loader->loadLevel(index) : std::nullopt;
    // A missing or malformed record is not played (the loader has said why);
    // the board keeps what it had and the player is taken off the play screen.
    if (level) {
        processLevel(*level);
    } else if (onLevelUnavailable) {
        onLevelUnavailable(index);
    }
}

void Board::playLevel(const BoardJson& level) {
    levelIndex = level.index;
    processLevel(level);
}

void Board::nextLevel() {
    playLevel(levelIndex + 1);
}

void Board::prevLevel() {
    playLevel(std::max(levelIndex - 1, 1));
}

void Board::resetGame() {
    playLevel(levelIndex);
}

// Each cell is cleared along with its tile, since the scene frees destroyed objects at the end of
// the frame and map would then hold dangling pointers.
void Board::destroyBoard() {
    for (int32_t r = 0; r < map.rows(); ++r) {
        for (int32_t c = 0; c < map.cols(); ++c) {
            if (Piece* piece = map.at(r, c)) piece->gameObject().destroy();
            map.clear(r, c);
        }
    }
}

void Board::processLevel(const BoardJson& board) {
    // Has to come before placeTiles(), which replaces map and with it the only list of the old
    // tiles used here.
    destroyBoard();
    clearStars();
    currentFocus.reset();
    outcome = LevelOutcome::Playing;
    lossCause = LossCause::None;

    eatCoupleCount = 0;
    stuckRepairs = 0;
    turnLocked = false;
    rocketsFlying_ = false;
    comboIndex = -1;
    comboTime = -1;
    comboCount = 0;
    waitSuggestTime = hintDelay(levelIndex);
    dir = DIR_NONE;
    if (GameObject* timer = comboTimer.get()) timer->setActive(false);

    chooseTheme();
    placeTiles(board);

    if (boardData.needRandomPos) {
        swapPosition(false, true);
        swapPosition(false, true);
        shuffleUntilMovable(false, true);
    } else {
        // Needed without a shuffle too: createTile() places a tile but does not set its drawing
        // order.
        doArrange(false);
    }
    if (boardData.needRandomDir) boardData.generateRandomDir(scene().random());

    setCameraSize(cameraSizeForColumns(COL));
    turn = -1;
    // placeTiles() has overwritten boardData with the record, whose index playLevel(int32_t) does
    // not fill in, so it is stamped here before listeners see it.
    boardData.index = levelIndex;

    // The stamped record: a level above the last stored one shows its own number.
    if (onLevelStarted) onLevelStarted(boardData);
    onNewTurn();
    if (GameAnalytic* analytic = scene().instance<GameAnalytic>())
        analytic->onStartLevel(levelIndex);
}

// A level already marked as played gets a random theme; otherwise the themes follow one another by
// level number.
void Board::chooseTheme() {
    const PrefsStore& prefs = scene().prefs();
    if (prefs.readInt(keys::withSuffix(keys::HAS_PLAYED_PREFIX, levelIndex), 0) == 1) {
        const int32_t maxLevel = readSavedCount(prefs, keys::MAX_LEVEL, keys::MAX_LEVEL_DEFAULT);
        currentTheme = scene().random().randInt(0, maxLevel % THEME_COUNT);
    } else {
        // C++ keeps the dividend's sign as the game always has: level 0 gives -1.
        currentTheme = (levelIndex - 1) % THEME_COUNT;
    }
}

void Board::placeTiles(const BoardJson& board) {
    boardData = board;
    // ROW and COL must be set before the loop, because createTile() asks getPosition() for the
    // tile's place and that centres the grid by them.
    ROW = board.R;
    COL = board.C;
    // Negative sizes become an empty grid, so the loops below do not run.
    map = PieceGrid(std::max(ROW, 0), std::max(COL, 0));
    for (int32_t i = 0; i < map.rows(); ++i) {
        for (int32_t j = 0; j < map.cols(); ++j) {
            // Cells are stored row by row: with 8 columns, row 2, column 3 is entry 19. A record
            // that is too short leaves the remaining cells empty.
            const size_t k = static_cast<size_t>(COL) * i + j;
            const int32_t v = k < board.pieces.size() ? board.pieces[k] : NUMBER_NONE;
            if (v != NUMBER_NONE) createTile(i, j, v);
        }
    }
}

// Returns null and leaves the cell empty when there is no template or it builds no Piece; in the
// latter case the object already built is destroyed again.
Piece* Board::createTile(int32_t r, int32_t c, int32_t value) {
    if (!pieceTemplate) return nullptr;
    GameObject& tile = scene().instantiate(pieceTemplate, "Piece", &gameObject());
    Piece* piece = tile.getComponent<Piece>();
    if (!piece) {
        logLine("The tile template has no Piece component");
        tile.destroy();
        return nullptr;
    }
    map.set(r, c, piece);
    tile.setWorldPosition(getPosition(r, c));
    piece->setNumber(value);
    piece->setPosition(r, c);
    piece->setTheme(currentTheme);
    return piece;
}

void Board::setCameraSize(float size) {
    if (Camera* camera = scene().instance<Camera>()) camera->orthographicSize = size;
}

// ---- Grid ----

Vec3 Board::getPosition(int32_t r, int32_t c) const {
    const Vec3 p = gameObject().worldPosition();
    const float xd = xDistance;
    const float yd = yDistance;
    // Centres the grid on the board's object: 4 columns spaced 1 apart lie at -1.5, -0.5, 0.5 and
    // 1.5 from it.
    const float baseX = 0.5f * xd - COL * xd * 0.5f;
    const float baseY = 0.5f * yd - ROW * yd * 0.5f;
    if (r >= 0 && r < ROW && c >= 0 && c < COL) {
        return {p.x + baseX + xd * c, p.y + baseY + yd * r, p.z};
    }
    // A cell one step outside the grid is drawn in to 0.75 of a spacing from the edge tile. With 4
    // columns spaced 1 apart, column 4 lies at 2.25 instead of 2.5, and column -1 at -2.25. The
    // row past the last one gets a further 0.1.
    float y;
    if (r == ROW) {
        y = yd * (r - 1) + baseY + 0.75f * yd + 0.1f;
    } else if (r == -1) {
        y = -0.75f * yd + baseY;
    } else {
        y = r * yd + baseY;
    }
    float x;
    if (c == COL) {
        x = xd * (c - 1) + baseX + 0.75f * xd;
    } else if (c == -1) {
        x = -0.75f * xd + baseX;
    } else {
        x = c * xd + baseX;
    }
    return {x + p.x, y + p.y, p.z};
}

// Changes the numbers only; map keeps its size and tiles until placeTiles() builds a new one.
void Board::setSize(int32_t r, int32_t c, int32_t color) {
    ROW = r;
    COL = c;
    COLOR = color;
}

void Board::setPieceNumber(int32_t r, int32_t c, int32_t number) {
    if (Piece* piece = map.at(r, c)) piece->setNumber(number);
}

// ---- Connection search and deadlock repair ----

const TileGrid& Board::snapshot() const {
    // Whatever changes a tile or the grid has to change this count, or searches go on using the
    // old snapshot. It is read before the rebuild, so a change made during the rebuild causes
    // another one next time.
    const uint64_t edits = tileEdits.load(std::memory_order_relaxed);
    if (snapshotEdits_ == edits) return snapshot_;
    snapshot_ = TileGrid(map.rows(), map.cols());
    for (int32_t r = 0; r < map.rows(); ++r) {
        for (int32_t c = 0; c < map.cols(); ++c) {
            if (const Piece* piece = map.at(r, c)) snapshot_.place(r, c, piece->number);
        }
    }
    snapshotEdits_ = edits;
    return snapshot_;
}

// Searches from the cells the pieces themselves carry, so these must agree with map; right after a
// slide they may not until setPosition() has run.
std::optional<Way> Board::findWay(const Piece& from, const Piece& to, bool needCheckFail) {
    return waySearch_.findWay(snapshot(), {from.row, from.col}, {to.row, to.col}, needCheckFail);
}

bool Board::checkAddNext(const std::optional<Way>& next, const Piece& to) const {
    return tess::checkAddNext(next, snapshot(), {to.row, to.col});
}

bool Board::checkNeedSwap() {
    return waySearch_.checkNeedSwap(snapshot());
}

// Trades tiles among the occupied cells only, so empty cells stay where they are. Without
// needArrange the tiles keep their old place on screen.
void Board::swapPosition(bool smooth, bool needArrange) {
    std::vector<Piece*> list;
    for (int32_t r = 0; r < map.rows(); ++r) {
        for (int32_t c = 0; c < map.cols(); ++c) {
            Piece* piece = map.at(r, c);
            if (!piece) continue;
            // Right after a slide a tile still carries the cell it slid from.
            piece->setPosition(r, c);
            list.push_back(piece);
        }
    }
    const int32_t n = static_cast<int32_t>(list.size());
    for (int32_t idx = 0; idx < n; ++idx) {
        // The upper bound is exclusive, as j indexes the list. Drawing j equal to idx puts the
        // tile back where it was.
        const int32_t j = scene().random().randInt(0, n);
        const int32_t r1 = list[idx]->row, c1 = list[idx]->col;
        const int32_t r2 = list[j]->row, c2 = list[j]->col;
        Piece* first = map.at(r1, c1);
        Piece* second = map.at(r2, c2);
        map.set(r1, c1, second);
        map.set(r2, c2, first);
        // Updated within the loop, because later rounds read the cells from the pieces again.
        if (second) second->setPosition(r1, c1);
        if (first) first->setPosition(r2, c2);
    }
    if (needArrange) doArrange(smooth);
}

// Shuffles at least once, even if a pair could already be joined. tries counts the shuffles that
// left no move, so it reaches the limit only if all of them failed; without the limit a board that
// has no equal pair would loop forever.
void Board::shuffleUntilMovable(bool smooth, bool needArrange) {
    int32_t tries = 0;
    do {
        swapPosition(smooth, needArrange);
    } while (checkNeedSwap() && ++tries < MAX_REPAIR_SHUFFLES);
    if (tries >= MAX_REPAIR_SHUFFLES) {
        logLine("No joinable pair after " + std::to_string(tries) +
                " shuffles: the board holds no equal pair");
    }
}

void Board::doArrange(bool smooth) {
    for (int32_t i = 0; i < map.rows(); ++i) {
        for (int32_t j = 0; j < map.cols(); ++j) {
            Piece* t = map.at(i, j);
            if (!t) continue;
            t->setPosition(i, j);
            if (smooth) {
                MoveComponent* move = t->gameObject().getComponent<MoveComponent>();
                // Added on the first glide and reused by later ones.
                if (!move) move = &t->gameObject().addComponent<MoveComponent>();
                move->moveTo(getPosition(i, j), ARRANGE_GLIDE_TIME);
            } else {
                t->gameObject().setWorldPosition(getPosition(i, j));
            }
            // Row 0 gets 50 and row 9 gets 41. The order applies at once, even while the tile is
            // still gliding.
            t->setOrderInLayer(TILE_ORDER_BASE - i);
        }
    }
}

}  // namespace tess
