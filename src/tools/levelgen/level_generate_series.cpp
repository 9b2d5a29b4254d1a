// The series generator: one random level after another, one second of game
// time apart, each a full board whose size, time limit, shifting, bombs and
// rockets follow from a difficulty drawn for it.
#include <cmath>

#include "engine/scene.h"
#include "game/board/board.h"
#include "tools/levelgen/board_shapes.h"
#include "tools/levelgen/level_generate.h"

namespace tess {

std::optional<LevelGenerate::DifficultySize> LevelGenerate::sizeOfDifficulty(int32_t difficulty) {
    switch (difficulty) {
        case 1:
            return SIZE_EASY;
        case 2:
            return SIZE_MEDIUM;
        case 3:
            return SIZE_HARD;
        default:
            if (difficulty >= 4) return SIZE_HARDEST;
            return std::nullopt;
    }
}

void LevelGenerate::generateAuto() {
    if (const std::optional<DifficultySize> size =
            autoSize ? autoSize : sizeOfDifficulty(autoDifficulty)) {
        R = size->rows;
        C = size->cols;
        COUNT = size->kinds;
    }
    generateMap();
    if (!SHAPE.empty()) stampShape();
    doGenerate();
    // Whole seconds, as a designer writes a time limit.
    if (autoHasDuration) DURATION = std::ceil(static_cast<float>(tileCount()) * autoSecondsPerTile);

    Random& random = scene().random();
    if (autoHasBangchuyen) {
        addDir(autoDirTurn, Board::DIR_BANGCHUYEN);
    } else if (autoHasDir) {
        addDir(autoDirTurn, random.randInt(Board::DIR_LEFT, Board::DIR_MIX));
    }
    if (autoHasBomb) {
        addBomb(0, static_cast<float>(random.randInt(FUSE_MIN, FUSE_MAX)));
        if (autoDifficulty >= SECOND_BOMB_DIFFICULTY) {
            addBomb(SECOND_BOMB_TURN, static_cast<float>(random.randInt(FUSE_MIN, FUSE_MAX)));
        }
    }
}

void LevelGenerate::chooseSeriesLevel(int32_t a) {
    const int32_t b = a % 10;
    autoHasDuration = true;
    if (b <= 1) {
        autoDifficulty = 1;
        return;
    }
    if (b <= 3) {
        autoDifficulty = 2;
        ROCKET_COUNT = (a % 3) * 2;
        return;
    }
    autoDifficulty = b <= 5 ? 3 : (b <= 7 ? 4 : 5);
    autoHasBomb = a % 2 == 0;
    autoHasDir = a % 3 == 0;
    if (autoDifficulty == 5 && levelIndex >= RING_FROM_LEVEL) autoHasBangchuyen = a % 5 == 1;
    ROCKET_COUNT = autoDifficulty == 3 ? (a % 3) * 2 : (a % 4) * 2;
}

void LevelGenerate::generateSeri() {
    levelIndex = autoStartLevel;
    generateSeriNext();
}

void LevelGenerate::generateSeriNext() {
    seriesInProgress_ = false;
    if (levelIndex > autoEndLevel) return;
    chooseSeriesLevel(scene().random().randInt(0, 1000));
    if (autoRandomShape) {
        const std::span<const BoardShape> shapes = boardShapes();
        const int32_t k = scene().random().randInt(0, static_cast<int32_t>(shapes.size()));
        SHAPE = shapes[static_cast<size_t>(k)].name;
    }
    generateAuto();
    // A folder that refuses one level would refuse the rest: the series stops.
    if (!saveString(toJson())) return;
    if (levelIndex < autoEndLevel) {
        seriesInProgress_ = true;
        doSmthAfter(SERIES_STEP_SECONDS, [this] {
            ++levelIndex;
            generateSeriNext();
        });
    }
}

}  // namespace tess
