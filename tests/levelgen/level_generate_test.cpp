// The authoring tool on the real board: its keys, the pair filler, the record
// it writes and the series generator, with game time stepped in frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/keys.h"
#include "support/play_fixture.h"
#include "tools/levelgen/board_shapes.h"
#include "tools/levelgen/level_check.h"
#include "tools/levelgen/level_file.h"
#include "tools/levelgen/level_generate.h"

namespace tess {
namespace {

// Drives the LevelGenerate component on a real board, mostly by key presses, and reads the outcome
// from toJson(), from the board's pieces or from the record saved to disk. The usual path is to
// set the size and counts on gen, press G to build the map, press H to give the tiles values, and
// press S to save. The fixture turns the editor on, since the keys do nothing without it, and
// points saving at a folder of its own. A series started with A writes its levels as game time
// passes, so its tests keep stepping the scene until seriesInProgress() is false.
class LevelGenerateTest : public test::PlayFixture {
  protected:
    LevelGenerateTest()
        : gen(board->gameObject().getComponent<LevelGenerate>()), out(levelDir_ / "out") {
        gen->levelFolder = out;
        gen->editorEnabled = true;
    }

    // Queues the key and steps one frame, so its effect is in place when the call returns and a
    // test can check it on the next line.
    void press(char letter) {
        scene->queueKey(key::letter(letter));
        scene->step(FRAME);
    }

    // Drops the read's status and error, so an empty result says only that no record came back,
    // not why.
    std::optional<BoardJson> written(int32_t index) const {
        return readLevelFile(levelFilePath(out, index)).record;
    }

    // A 4 x 4 board of 3 kinds with 2 rockets, built and filled with the keys.
    void buildSmallBoard() {
        // R and C go in before G, which builds the map from them. The 16 cells then take 2 rockets
        // and 7 pairs of the values 0 to 2.
        gen->R = 4;
        gen->C = 4;
        gen->COUNT = 3;
        gen->ROCKET_COUNT = 2;
        press('G');
        press('H');
    }

    // Taken from the board's game object and not deleted here, so it is of use only while that
    // object lives.
    LevelGenerate* gen;
    // The fixture does not create this folder, so tests can take its absence as proof that nothing
    // was saved.
    std::filesystem::path out;
};

TEST_F(LevelGenerateTest, GThenHFillsRocketsThenPairsInRowMajorOrder) {
    // Planted before the build, so that the empty schedules checked at the end were cleared and
    // not merely never filled.
    gen->addBomb(3, 50);
    gen->addDir(1, Board::DIR_UP);
    buildSmallBoard();

    const BoardJson record = gen->toJson();
    // The two rockets, written as -1, come first. The 14 cells left take pairs of 0, 1, 2 and then
    // start again at 0, so the seventh and last pair is 0 once more.
    EXPECT_EQ(record.pieces,
              (std::vector<int32_t>{-1, -1, 0, 0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2, 0, 0}));
    EXPECT_EQ(board->getPieces().at(0, 0)->number, NUMBER_ROCKET);
    EXPECT_EQ(board->getPieces().at(3, 3)->number, 0);
    // A new map starts with empty schedules.
    EXPECT_TRUE(record.bombs.empty());
    EXPECT_TRUE(record.dirs.empty());
}

TEST_F(LevelGenerateTest, KeysAreInertOutsideTheEditor) {
    gen->editorEnabled = false;
    gen->R = 4;
    gen->C = 4;
    press('G');
    EXPECT_TRUE(board->getPieces().empty());
    press('S');
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(LevelGenerateTest, TapModeKeysSetTheBoardsClickType) {
    const struct {
        char key;
        int32_t clickType;
    } cases[] = {{'W', Board::CLICK_REMOVE},
                 {'E', Board::CLICK_CHANGE},
                 {'P', Board::CLICK_SWAP},
                 {'Q', Board::CLICK_CHOOSE}};
    for (const auto& c : cases) {
        press(c.key);
        EXPECT_EQ(board->clickType, c.clickType) << c.key;
    }
}

TEST_F(LevelGenerateTest, SWritesTheEditedBoardWithItsSchedulesAndSwitches) {
    buildSmallBoard();
    press('W');
    // In the remove mode a click takes the tile off. Cell (1, 2) is entry 1 * 4 + 2 = 6 of pieces,
    // which becomes -3 in the saved list, while its partner at entry 7 keeps its 2. Value 2 now
    // stands on three tiles, and S writes the board all the same.
    board->getPieces().at(1, 2)->onClickPiece();
    gen->bombTurn = 4;
    gen->bombDuration = 85;
    // B adds a bomb from bombTurn and bombDuration as they stand at the press, and D does the same
    // with dirTurn and dirValue, so the fields have to be set before the key.
    press('B');
    gen->dirTurn = 2;
    gen->dirValue = Board::DIR_RIGHT;
    press('D');
    // The index picks the file name and is also stored in the record, so both are checked below.
    gen->levelIndex = 7;
    gen->NEED_RANDOM = false;
    gen->NEED_RANDOM_DIR = true;
    gen->DURATION = 120;
    press('S');

    const std::optional<BoardJson> record = written(7);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->index, 7);
    EXPECT_EQ(record->R, 4);
    EXPECT_EQ(record->C, 4);
    EXPECT_EQ(record->pieces,
              (std::vector<int32_t>{-1, -1, 0, 0, 1, 1, -3, 2, 0, 0, 1, 1, 2, 2, 0, 0}));
    EXPECT_EQ(record->bombs, (std::vector<BombJson>{{4, 85.0f}}));
    EXPECT_EQ(record->dirs, (std::vector<DirJson>{{2, Board::DIR_RIGHT}}));
    EXPECT_FALSE(record->needRandomPos);
    EXPECT_TRUE(record->needRandomDir);
    EXPECT_EQ(record->duration, 120.0f);
}

// The remove mode leaves a tile of no value in its cell; filling the board
// again must keep that cell empty rather than pair a tile into it.
TEST_F(LevelGenerateTest, ATileTakenOffWithTheRemoveModeGetsNoValueFromH) {
    gen->R = 4;
    gen->C = 4;
    gen->COUNT = 3;
    press('G');
    press('W');
    // The clicks fall between G and H, so they take off tiles that have no value yet. The cells
    // are entries 1 and 2 * 4 + 2 = 10.
    board->getPieces().at(0, 1)->onClickPiece();
    board->getPieces().at(2, 2)->onClickPiece();
    press('H');
    // The filler skips the empty cells without breaking a pair: the first 0s land on entries 0 and
    // 2, and the second pair of 1s on entries 9 and 11, around the gap at 10.
    EXPECT_EQ(gen->toJson().pieces,
              (std::vector<int32_t>{0, -3, 0, 1, 1, 2, 2, 0, 0, 1, -3, 1, 2, 2, 0, 0}));
}

TEST_F(LevelGenerateTest, MStampsTheChosenShapeOnTheBoardAndHPairsItsCells) {
    gen->R = 8;
    gen->C = 5;
    gen->COUNT = 4;
    press('G');
    press('N');
    ASSERT_EQ(gen->SHAPE, boardShapes().front().name);
    gen->SHAPE = "ring";
    // M works on the map that G built, and H must come after it so that values go only to the
    // cells the shape leaves.
    press('M');
    press('H');
    const std::vector<bool> mask = shapeMask(*findBoardShape("ring"), 8, 5);
    const BoardJson record = gen->toJson();
    for (size_t k = 0; k < mask.size(); ++k) {
        // The mask and pieces are both in row-major order with C entries to a row, so k is the
        // same cell in each.
        EXPECT_EQ(record.pieces[k] != NUMBER_NONE, mask[k]) << "cell " << k;
    }
    EXPECT_TRUE(unpairedValues(record).empty());

    // Stamping a fuller shape puts blank tiles back where the new shape has cells.
    gen->SHAPE = "pits";
    press('M');
    const std::vector<bool> pits = shapeMask(*findBoardShape("pits"), 8, 5);
    const PieceGrid& map = board->getPieces();
    for (int32_t r = 0; r < 8; ++r) {
        for (int32_t c = 0; c < 5; ++c) {
            // A cell outside the shape holds a null pointer in the grid, where toJson() writes
            // NUMBER_NONE. With 5 columns, cell (2, 3) is entry 5 * 2 + 3 = 13 of the mask.
            EXPECT_EQ(map.at(r, c) != nullptr, pits[static_cast<size_t>(5 * r + c)]) << r << c;
        }
    }

    // A name outside the library or a board the shape does not fit changes nothing.
    gen->SHAPE = "moon";
    EXPECT_FALSE(gen->stampShape());
    for (int32_t r = 0; r < 8; ++r) {
        for (int32_t c = 0; c < 5; ++c) {
            EXPECT_EQ(map.at(r, c) != nullptr, pits[static_cast<size_t>(5 * r + c)]) << r << c;
        }
    }
    gen->SHAPE = "ring";
    gen->R = 4;
    gen->C = 4;
    press('G');
    EXPECT_FALSE(gen->stampShape());
    // H is not pressed on this board, so the count below also relies on a blank tile being written
    // as something other than NUMBER_NONE.
    const std::vector<int32_t> full = gen->toJson().pieces;
    EXPECT_EQ(full.size(), 16u);
    EXPECT_EQ(std::count(full.begin(), full.end(), NUMBER_NONE), 0);
}

// The cycle has one stop more than the library: after the last shape comes the empty name for the
// full board, and the next press starts again at the front.
TEST_F(LevelGenerateTest, NStepsThroughTheShapesAndBackToTheFullBoard) {
    const auto shapes = boardShapes();
    for (const BoardShape& shape : shapes) {
        press('N');
        EXPECT_EQ(gen->SHAPE, shape.name);
    }
    press('N');
    EXPECT_EQ(gen->SHAPE, "");
    press('N');
    EXPECT_EQ(gen->SHAPE, shapes.front().name);
}

TEST_F(LevelGenerateTest, GenerateAutoOnAShapeTimesItsTilesAndStartsTheShiftWhenAsked) {
    gen->SHAPE = "columns";
    gen->autoDifficulty = 1;
    gen->autoHasDuration = true;
    gen->autoSecondsPerTile = 3.0f;
    gen->autoHasDir = true;
    gen->autoDirTurn = 6;
    gen->generateAuto();
    const BoardJson record = gen->toJson();
    const auto tiles = std::count_if(record.pieces.begin(), record.pieces.end(),
                                     [](int32_t v) { return v != NUMBER_NONE; });
    EXPECT_EQ(tiles, 24);  // three columns of eight on 8 x 5
    // Only cells with a tile are timed: 24 x 3 s = 72 s, where the full 8 x 5 board would give 40
    // x 3 s = 120 s.
    EXPECT_EQ(record.duration, 72.0f);
    ASSERT_EQ(record.dirs.size(), 1u);
    EXPECT_EQ(record.dirs[0].startTurn, 6);
}

TEST_F(LevelGenerateTest, ARecordBelowLevelZeroIsRefused) {
    // The board is built and filled first, so the negative index is the one reason left for
    // refusing the save.
    buildSmallBoard();
    gen->levelIndex = -1;
    EXPECT_FALSE(gen->saveData());
    EXPECT_NE(gen->lastSaveError().find("below 0"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(levelFilePath(out, -1)));
}

TEST_F(LevelGenerateTest, DebugLabelsShowOnTheTilesAndOnTilesMadeLater) {
    buildSmallBoard();
    gen->showDebugLabels(true);
    auto allLabelsShown = [this] {
        const PieceGrid& map = board->getPieces();
        for (int32_t r = 0; r < map.rows(); ++r) {
            for (int32_t c = 0; c < map.cols(); ++c) {
                // Reads through at() without a null check, which needs a full board: on a shaped
                // one the empty cells would be null pointers.
                if (!map.at(r, c)->gameObject().findChild("Debug")->activeSelf()) return false;
            }
        }
        // The loops check nothing on an empty map, so that case has to count as a failure here.
        return !map.empty();
    };
    EXPECT_TRUE(allLabelsShown());
    // A new size makes G build new tiles, which must take over the label setting without another
    // call to showDebugLabels().
    gen->R = 6;
    press('G');
    EXPECT_TRUE(allLabelsShown());
    gen->showDebugLabels(false);
    EXPECT_FALSE(board->getPieces().at(0, 0)->gameObject().findChild("Debug")->activeSelf());
}

TEST_F(LevelGenerateTest, GenerateAutoSizesTheBoardAndTimesItByDifficulty) {
    // The expected durations are 3.5 s for each cell of the full board: 8 x 5 = 40 cells give 140,
    // 10 x 7 = 70 give 245 and 12 x 7 = 84 give 294. The last row shows that difficulty 9 gets the
    // same board as difficulty 4.
    const struct {
        int32_t difficulty;
        int32_t rows, cols, kinds;
        float duration;
    } cases[] = {{1, 8, 5, 10, 140},
                 {2, 10, 6, 14, 210},
                 {3, 10, 7, 17, 245},
                 {4, 12, 7, 20, 294},
                 {9, 12, 7, 20, 294}};
    gen->autoHasDuration = true;
    for (const auto& c : cases) {
        gen->autoDifficulty = c.difficulty;
        gen->generateAuto();
        EXPECT_EQ(gen->R, c.rows) << c.difficulty;
        EXPECT_EQ(gen->C, c.cols) << c.difficulty;
        EXPECT_EQ(gen->COUNT, c.kinds) << c.difficulty;
        EXPECT_EQ(gen->DURATION, c.duration) << c.difficulty;
        EXPECT_EQ(board->getPieces().rows(), c.rows) << c.difficulty;
    }
    // Difficulty 0 keeps the size; without the duration flag the time limit stays.
    gen->R = 4;
    gen->C = 4;
    gen->autoDifficulty = 0;
    gen->autoHasDuration = false;
    gen->generateAuto();
    EXPECT_EQ(gen->toJson().pieces.size(), 16u);
    // Left over from the last row of the table; 16 cells at 3.5 s would have given 56.
    EXPECT_EQ(gen->DURATION, 294.0f);
}

TEST_F(LevelGenerateTest, GenerateAutoAttachesShiftsAndBombs) {
    gen->autoDifficulty = 5;
    gen->autoHasBangchuyen = true;
    gen->autoHasDir = true;
    gen->autoHasBomb = true;
    gen->generateAuto();
    // Both shift flags are on, yet the list holds one entry: DIR_BANGCHUYEN takes the place of a
    // drawn direction and is not added beside it.
    EXPECT_EQ(gen->listDir, (std::vector<DirJson>{{0, Board::DIR_BANGCHUYEN}}));
    ASSERT_EQ(gen->listBomb.size(), 2u);
    EXPECT_EQ(gen->listBomb[0].startTurn, 0);
    EXPECT_EQ(gen->listBomb[1].startTurn, 10);

    gen->autoDifficulty = 4;
    gen->autoHasBangchuyen = false;
    // Direction and bomb duration vary from run to run, so twenty runs are held to a range instead
    // of a value. The size checks inside the loop also show that generateAuto() starts its lists
    // afresh and does not add to those of the run before.
    for (int i = 0; i < 20; ++i) {
        gen->generateAuto();
        ASSERT_EQ(gen->listDir.size(), 1u);
        EXPECT_GE(gen->listDir[0].value, Board::DIR_LEFT);
        EXPECT_LE(gen->listDir[0].value, Board::DIR_DOWN);
        ASSERT_EQ(gen->listBomb.size(), 1u);
        EXPECT_GE(gen->listBomb[0].duration, 80.0f);
        EXPECT_LE(gen->listBomb[0].duration, 99.0f);
    }
}

// The draw a picks the difficulty (a % 10) and the features; what a branch
// does not set is carried over from the level before.
TEST_F(LevelGenerateTest, SeriesDrawsSetDifficultyAndCarryTheFlagsTheyLeaveAlone) {
    struct Flags {
        int32_t difficulty;
        bool dir, ring, bomb;
        int32_t rockets;
    };
    // As an example, a = 98 at level 60: 98 % 10 = 8 gives difficulty 5, the even draw sets the
    // bomb, 98 % 3 = 2 leaves the shift off, and 98 % 4 = 2 gives 4 rockets. At difficulty 2 the
    // rockets follow a % 3, so a = 13 gives 1 x 2 = 2.
    const struct {
        int32_t a;
        int32_t levelIndex;
        Flags before;
        Flags after;
    } cases[] = {
        // Difficulty 1 and 2 keep the shift, ring and bomb flags; 1 keeps the rockets too.
        {10, 5, {4, true, true, true, 6}, {1, true, true, true, 6}},
        {2, 5, {4, true, false, true, 6}, {2, true, false, true, 4}},
        {13, 5, {1, false, true, false, 4}, {2, false, true, false, 2}},
        // Difficulty 3: bomb on an even draw, shift on a multiple of 3, rockets (a % 3) x 2.
        {24, 5, {1, false, false, false, 0}, {3, true, false, true, 0}},
        {5, 5, {1, true, false, true, 0}, {3, false, false, false, 4}},
        // Difficulty 4 and 5: rockets (a % 4) x 2.
        {7, 5, {1, false, true, false, 0}, {4, false, true, false, 6}},
        {36, 5, {1, false, false, false, 2}, {4, true, false, true, 0}},
        // Below level 60 difficulty 5 leaves the ring alone; from 60 it sets it from a % 5.
        {98, 59, {1, false, true, false, 0}, {5, false, true, true, 4}},
        {98, 60, {1, false, true, false, 0}, {5, false, false, true, 4}},
        {999, 75, {1, false, true, true, 0}, {5, true, false, false, 6}},
    };
    for (const auto& c : cases) {
        // Each field is set again for each case, because gen is shared by the whole loop and a
        // draw may leave some of them as the last case had them.
        gen->levelIndex = c.levelIndex;
        gen->autoDifficulty = c.before.difficulty;
        gen->autoHasDir = c.before.dir;
        gen->autoHasBangchuyen = c.before.ring;
        gen->autoHasBomb = c.before.bomb;
        gen->ROCKET_COUNT = c.before.rockets;
        // Starts off, so finding it on afterwards proves that the draw sets it.
        gen->autoHasDuration = false;
        gen->chooseSeriesLevel(c.a);
        EXPECT_EQ(gen->autoDifficulty, c.after.difficulty) << "a = " << c.a;
        EXPECT_EQ(gen->autoHasDir, c.after.dir) << "a = " << c.a;
        EXPECT_EQ(gen->autoHasBangchuyen, c.after.ring) << "a = " << c.a;
        EXPECT_EQ(gen->autoHasBomb, c.after.bomb) << "a = " << c.a;
        EXPECT_EQ(gen->ROCKET_COUNT, c.after.rockets) << "a = " << c.a;
        EXPECT_TRUE(gen->autoHasDuration) << "a = " << c.a;
    }
}

TEST_F(LevelGenerateTest, ASeriesFromOneToThreeWritesALevelEverySecondOfGameTime) {
    gen->autoStartLevel = 1;
    gen->autoEndLevel = 3;
    press('A');
    // Indexed by level, which leaves slot 0 unused; -1 means that the level has not been seen yet.
    std::vector<double> firstSeen(4, -1.0);
    firstSeen[1] = scene->time();
    // Level 1 is written in the very frame that handles the key, and level 2 must still be absent
    // then.
    ASSERT_TRUE(written(1));
    EXPECT_FALSE(written(2));
    // The limit of 10 s of game time ends the loop if the series never does.
    while (gen->seriesInProgress() && scene->time() < 10) {
        scene->step(FRAME);
        for (int32_t index = 2; index <= 3; ++index) {
            if (firstSeen[index] < 0 && written(index)) firstSeen[index] = scene->time();
        }
    }
    // Files are looked for once a frame, so a measured gap can be a frame off; one and a half
    // frames cover that and rounding.
    EXPECT_NEAR(firstSeen[2] - firstSeen[1], 1.0, 1.5 * FRAME);
    EXPECT_NEAR(firstSeen[3] - firstSeen[2], 1.0, 1.5 * FRAME);
    for (int32_t index = 1; index <= 3; ++index) {
        const std::optional<BoardJson> record = written(index);
        ASSERT_TRUE(record) << index;
        EXPECT_EQ(record->index, index);
        EXPECT_TRUE(record->needRandomPos);
        EXPECT_GT(record->duration, 0.0f);
    }
    EXPECT_FALSE(written(4));
    EXPECT_EQ(gen->levelIndex, 3);
}

TEST_F(LevelGenerateTest, ASeriesOnRandomShapesWritesEachLevelOnAShapeOfTheLibrary) {
    gen->autoRandomShape = true;
    gen->autoStartLevel = 1;
    gen->autoEndLevel = 6;
    press('A');
    while (gen->seriesInProgress() && scene->time() < 20) scene->step(FRAME);
    for (int32_t index = 1; index <= 6; ++index) {
        const std::optional<BoardJson> record = written(index);
        ASSERT_TRUE(record) << index;
        std::vector<bool> occupied;
        for (const int32_t v : record->pieces) occupied.push_back(v != NUMBER_NONE);
        // The test gets no shape name from the record, so it compares the occupied cells with each
        // shape's mask at the record's own size. The iterator pair comes from two calls of
        // boardShapes(), which therefore must both refer to the same storage.
        const bool onAShape = std::any_of(
            boardShapes().begin(), boardShapes().end(),
            [&](const BoardShape& s) { return shapeMask(s, record->R, record->C) == occupied; });
        EXPECT_TRUE(onAShape) << "level " << index;
        EXPECT_TRUE(unpairedValues(*record).empty()) << "level " << index;
    }
}

TEST_F(LevelGenerateTest, SeriesNextBeyondTheEndLevelWritesNothing) {
    gen->autoEndLevel = 3;
    // Level 4 is already past the end level 3. The three seconds that follow leave time for a
    // level that was wrongly scheduled to appear.
    gen->levelIndex = 4;
    gen->generateSeriNext();
    advance(3);
    EXPECT_FALSE(gen->seriesInProgress());
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_TRUE(board->getPieces().empty());
}

TEST_F(LevelGenerateTest, ASeriesStopsWhenALevelCannotBeWritten) {
    // A file where the folder should be: nothing can be written below it.
    std::ofstream(levelDir_ / "blocked") << "not a folder";
    gen->levelFolder = levelDir_ / "blocked";
    gen->autoStartLevel = 1;
    gen->autoEndLevel = 3;
    press('A');
    advance(3);
    EXPECT_FALSE(gen->seriesInProgress());
    // At one level a second, three seconds would have been enough to reach level 3, so an index
    // still at 1 shows that the first failed write ended the series.
    EXPECT_EQ(gen->levelIndex, 1);
    EXPECT_FALSE(gen->lastSaveError().empty());
}

}  // namespace
}  // namespace tess
