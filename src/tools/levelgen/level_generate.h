// The level loader and authoring tool component that sits on the board. For
// players it only reads level records, as the LevelReader it extends. For
// designers (editorEnabled) it is a keyboard-driven tool: it builds a full
// board, fills it with pairs and rockets, lets the board's tap modes edit it,
// attaches direction and bomb schedules and writes the record, one level or a
// random series at a time.
// It acts on the scene's Board instance; without one the commands do nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/board/board_json.h"
#include "game/board/level_reader.h"
#include "tools/levelgen/level_file.h"

namespace tess {

class Board;

class LevelGenerate : public LevelReader {
  public:
    // Board sizes of the series generator, by difficulty.
    struct DifficultySize {
        int32_t rows;
        int32_t cols;
        int32_t kinds;
    };
    static constexpr DifficultySize SIZE_EASY{8, 5, 10};
    static constexpr DifficultySize SIZE_MEDIUM{10, 6, 14};
    static constexpr DifficultySize SIZE_HARD{10, 7, 17};
    static constexpr DifficultySize SIZE_HARDEST{12, 7, 20};
    static constexpr float SECONDS_PER_TILE = 3.5f;
    static constexpr int32_t FUSE_MIN = 80;
    static constexpr int32_t FUSE_MAX = 100;  // exclusive
    static constexpr int32_t SECOND_BOMB_TURN = 10;
    static constexpr int32_t SECOND_BOMB_DIFFICULTY = 5;
    static constexpr int32_t RING_FROM_LEVEL = 60;
    static constexpr float SERIES_STEP_SECONDS = 1.0f;
    // The board of a difficulty: 1 to 3 their own, 4 and above the largest,
    // none for 0 and below (the size stays as it is).
    static std::optional<DifficultySize> sizeOfDifficulty(int32_t difficulty);

    // Designer settings. The defaults build a shuffled difficulty-1 board.
    int32_t levelIndex = 1;
    int32_t R = SIZE_EASY.rows;
    int32_t C = SIZE_EASY.cols;
    int32_t COUNT = SIZE_EASY.kinds;
    int32_t ROCKET_COUNT = 0;  // even: rockets match in pairs
    bool NEED_RANDOM = true;
    bool NEED_RANDOM_DIR = false;
    float DURATION = 0.0f;
    std::vector<BombJson> listBomb;
    int32_t bombTurn = 0;
    int32_t bombDuration = 90;
    std::vector<DirJson> listDir;
    int32_t dirTurn = 0;
    int32_t dirValue = 1;
    int32_t autoStartLevel = 1;
    int32_t autoEndLevel = 1;
    int32_t autoDifficulty = 1;
    bool autoHasDir = false;
    bool autoHasBangchuyen = false;
    bool autoHasBomb = false;
    bool autoHasDuration = false;
    // The time limit per tile, and the turn the shift of a generated level starts.
    float autoSecondsPerTile = SECONDS_PER_TILE;
    int32_t autoDirTurn = 0;
    // A board of the designer's choosing that generateAuto builds in place of
    // the difficulty's; the difficulty still sets the features.
    std::optional<DifficultySize> autoSize;
    // The shape the M key stamps and generateAuto builds on; empty: the full board.
    std::string SHAPE;
    // The series draws a shape from the library for every level.
    bool autoRandomShape = false;

    // Where saveString writes Level_N.txt: the packaged level folder unless overridden.
    std::filesystem::path levelFolder = packagedLevelFolder();
    // The keys act only in the authoring mode; on a player's device they are inert.
    bool editorEnabled = false;

    void onKeyDown(int key) override;
    void update(float dt) override;

    // Shows every tile's value label, on the tiles there now and on any made later.
    void showDebugLabels(bool shown);

    void generateMap();
    // Keeps tiles only on SHAPE's cells of the current board; false (and a
    // logged reason) for an unknown shape or a size it does not allow.
    bool stampShape();
    // The N key: the library's next shape, then the full board, then the first again.
    void selectNextShape();
    // Fills the tiles with rockets and pairs; a tile taken off with the remove
    // mode is an empty cell and stays one.
    void doGenerate();
    void addBomb(int32_t turn, float duration);
    void addDir(int32_t turn, int32_t value);
    BoardJson toJson() const;
    void logJson() const;
    // Writes the record as Level_<index>.txt; false (and a logged reason) when it could not.
    bool saveString(const BoardJson& json);
    bool saveData() { return saveString(toJson()); }
    const std::string& lastSaveError() const { return lastSaveError_; }

    void generateAuto();
    void generateSeri();
    void generateSeriNext();
    // Sets the difficulty and feature flags of the next series level from the
    // draw a (0 to 999). Flags a branch does not set keep their values.
    void chooseSeriesLevel(int32_t a);
    // True from generateSeri until the series' last level has been written.
    bool seriesInProgress() const { return seriesInProgress_; }

  private:
    Board* board() const;
    // Tiles on the board, not counting those taken off with the remove mode.
    int32_t tileCount() const;
    void applyDebugLabels() const;

    std::string lastSaveError_;
    bool seriesInProgress_ = false;
    bool debugLabelsShown_ = false;
};

}  // namespace tess
