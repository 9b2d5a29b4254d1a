// The steady player on the real play scene: it clears small levels of every
// kind tap by tap, thinkSeconds apart, and runs out of time like anyone else.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/board/board.h"
#include "scenes/headless_play.h"
#include "tools/autoplay/headless_autoplay.h"

namespace tess {
namespace {

constexpr double FRAME = 1.0 / 60.0;

// Pieces row-major from the bottom row, as in the record.
BoardJson level(int32_t index, int32_t rows, int32_t cols, std::vector<int32_t> pieces) {
    BoardJson record;
    record.index = index;
    record.R = rows;
    record.C = cols;
    record.pieces = std::move(pieces);
    record.needRandomPos = true;
    return record;
}

// Eight pairs on a 4 x 4 board.
BoardJson plainLevel() {
    return level(3, 4, 4, {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7});
}

TEST(Autoplayer, ClearsSmallLevelsOfEveryKind) {
    BoardJson rockets = level(4, 4, 4, {-1, 1, 2, 3, 4, 5, 6, 7, -1, 1, 2, 3, 4, 5, 6, 7});
    BoardJson slides = plainLevel();
    slides.dirs = {{0, Board::DIR_LEFT}, {3, Board::DIR_MIX}};
    BoardJson rings = plainLevel();
    rings.dirs = {{0, Board::DIR_BANGCHUYEN}};
    BoardJson bomb = plainLevel();
    bomb.bombs = {{0, 90}, {2, 90}};
    BoardJson tutorial = level(0, 5, 3, {3, 4, 3, 5, 4, 1, 0, -3, 0, 5, 1, 6, 2, 6, 2});
    tutorial.needRandomPos = false;

    const struct {
        const char* what;
        BoardJson record;
    } cases[] = {{"plain", plainLevel()}, {"rockets", rockets}, {"slides", slides},
                 {"rings", rings},        {"bombs", bomb},      {"tutorial", tutorial}};
    for (const auto& c : cases) {
        for (uint64_t seed = 1; seed <= 3; ++seed) {
            AutoplaySettings settings;
            settings.seed = seed;
            const AutoplayResult result = autoplayLevel(makeHeadlessPlay, c.record, settings);
            EXPECT_EQ(result.outcome, LevelOutcome::Won) << c.what << " seed " << seed;
            EXPECT_GT(result.currentStar, 0) << c.what << " seed " << seed;
        }
    }
}

// With nothing to wait for, every tap comes thinkSeconds after the one before
// and none is wasted: eight pairs take sixteen taps.
TEST(Autoplayer, TapsAtItsThinkingPaceWithoutAWastedTap) {
    for (const float think : {1.5f, 0.5f}) {
        AutoplaySettings settings;
        settings.thinkSeconds = think;
        const AutoplayResult result = autoplayLevel(makeHeadlessPlay, plainLevel(), settings);
        ASSERT_EQ(result.outcome, LevelOutcome::Won) << think;
        EXPECT_NEAR(result.seconds, 16 * think, 2 * FRAME) << think;
    }
}

TEST(Autoplayer, PlaysEachRunOnATableMadeForItsSeed) {
    std::vector<uint64_t> seeds;
    const PlayTableMaker recording = [&seeds](uint64_t seed) {
        seeds.push_back(seed);
        return makeHeadlessPlay(seed);
    };
    AutoplaySettings settings;
    settings.seed = 17;
    EXPECT_EQ(autoplayLevel(recording, plainLevel(), settings).outcome, LevelOutcome::Won);
    EXPECT_EQ(seeds, std::vector<uint64_t>{17});
}

TEST(Autoplayer, LosesALevelWhoseTimeRunsOutFirst) {
    BoardJson rushed = plainLevel();
    rushed.duration = 10;
    const AutoplayResult result = autoplayLevel(makeHeadlessPlay, rushed, AutoplaySettings{});
    EXPECT_EQ(result.outcome, LevelOutcome::Lost);
    EXPECT_NEAR(result.seconds, 10.0, 2 * FRAME);
}

TEST(Autoplayer, GivesUpOnAnUntimedBoardWithNoPairToJoin) {
    // Two unequal tiles can never be matched and no clock ends the level.
    BoardJson stuck = level(5, 1, 2, {0, 1});
    stuck.needRandomPos = false;
    const AutoplayResult result = autoplayLevel(makeHeadlessPlay, stuck, AutoplaySettings{});
    EXPECT_EQ(result.outcome, LevelOutcome::Playing);
    EXPECT_NEAR(result.seconds, GIVE_UP_AFTER_LIMIT, 2 * FRAME);
}

}  // namespace
}  // namespace tess
