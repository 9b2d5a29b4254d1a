// The player models on the real play scene: looks that lengthen with the
// tiles on the board, mistakes at the stated rate, the same run for the same
// seed, and the eye a low fuse draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/board/board.h"
#include "scenes/headless_play.h"
#include "tools/autoplay/headless_autoplay.h"
#include "tools/autoplay/human_player.h"

namespace tess {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

// A full rows x cols board of kinds animals, shuffled at the start, no time limit.
BoardJson fullBoard(int32_t rows, int32_t cols, int32_t kinds) {
    BoardJson record;
    record.index = 30;
    record.R = rows;
    record.C = cols;
    for (int32_t i = 0; i < rows * cols; ++i) record.pieces.push_back((i / 2) % kinds);
    record.needRandomPos = true;
    return record;
}

struct Played {
    HumanPlayer::Tally tally;
    LevelOutcome outcome;
    LossCause lossCause;
};

// Plays the record to its end (at most 15 minutes) with a model holding three defuses.
Played playWith(const PlayerTraits& traits, const BoardJson& record, uint64_t seed,
                bool boosters = false) {
    HeadlessPlay play(seed);
    play.scene().step(FRAME);
    play.playUi().addDefuseCount(3);
    auto& player = play.scene().createObject("Player").addComponent<HumanPlayer>();
    player.traits = traits;
    player.seed = seed;
    player.useBoosters = boosters;
    play.board().playLevel(record);
    for (int32_t frame = 0; frame < 60 * 900 && play.board().outcome == LevelOutcome::Playing;
         ++frame) {
        play.scene().step(FRAME);
    }
    return {player.tally(), play.board().outcome, play.board().lossCause};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

TEST(PlayerTraits, ALookLengthensWithTheTilesAndSpreadsLogNormally) {
    for (const PlayerTraits& traits : {QUICK_PLAYER, AVERAGE_PLAYER, SLOW_PLAYER}) {
        Random random(7);
        double previous = 0;
        for (const int32_t tiles : {2, 20, 40, 84}) {
            std::vector<double> looks;
            for (int i = 0; i < 4000; ++i) looks.push_back(drawLookSeconds(traits, tiles, random));
            const double middle = median(looks);
            EXPECT_GT(middle, previous) << traits.name << " " << tiles;
            EXPECT_NEAR(middle / medianLookSeconds(traits, tiles), 1.0, 0.05)
                << traits.name << " " << tiles;
            // One standard deviation up in the log is exp(spread) times the median.
            std::sort(looks.begin(), looks.end());
            const double upper = looks[static_cast<size_t>(looks.size() * 0.8413)];
            EXPECT_NEAR(std::log(upper / middle), traits.lookSpread, 0.05)
                << traits.name << " " << tiles;
            previous = middle;
        }
    }
    // The presets are ordered: a slower player looks longer at any board.
    for (const int32_t tiles : {2, 40, 84}) {
        EXPECT_LT(medianLookSeconds(QUICK_PLAYER, tiles), medianLookSeconds(AVERAGE_PLAYER, tiles));
        EXPECT_LT(medianLookSeconds(AVERAGE_PLAYER, tiles), medianLookSeconds(SLOW_PLAYER, tiles));
    }
}

TEST(PlayerTraits, PresetsAreFoundByName) {
    EXPECT_EQ(playerTraitsNamed("slow")->lookSeconds, SLOW_PLAYER.lookSeconds);
    EXPECT_FALSE(playerTraitsNamed("Slow"));
    EXPECT_EQ(playerNames(), "quick, average, slow");
}

TEST(HumanPlayer, LooksLongerAtAFullerBoard) {
    std::vector<double> small, large;
    for (uint64_t seed = 1; seed <= 4; ++seed) {
        const HumanPlayer::Tally a = playWith(AVERAGE_PLAYER, fullBoard(4, 4, 8), seed).tally;
        const HumanPlayer::Tally b = playWith(AVERAGE_PLAYER, fullBoard(10, 7, 17), seed).tally;
        ASSERT_GT(a.looks, 0);
        ASSERT_GT(b.looks, 0);
        small.push_back(a.lookedSeconds / a.looks);
        large.push_back(b.lookedSeconds / b.looks);
    }
    EXPECT_GT(median(large), 1.5 * median(small));
}

TEST(HumanPlayer, TriesAnUnjoinedPairAtTheStatedRate) {
    // Near the end of a level every equal pair left may be joined, and then no
    // mistake can be made: the share over a level comes out a little under the rate.
    struct Case {
        double rate;
        double low, high;
    };
    for (const Case c : {Case{0.0, 0.0, 0.0}, Case{0.10, 0.06, 0.12}, Case{0.30, 0.2, 0.33}}) {
        PlayerTraits traits = QUICK_PLAYER;
        traits.mistakeRate = c.rate;
        int32_t mistakes = 0;
        int32_t matches = 0;
        for (uint64_t seed = 1; seed <= 8; ++seed) {
            const Played played = playWith(traits, fullBoard(12, 7, 20), seed);
            EXPECT_EQ(played.outcome, LevelOutcome::Won) << c.rate << " seed " << seed;
            mistakes += played.tally.mistakes;
            matches += played.tally.matches;
        }
        ASSERT_GT(matches, 300);
        const double share = static_cast<double>(mistakes) / matches;
        EXPECT_GE(share, c.low) << c.rate;
        EXPECT_LE(share, c.high) << c.rate;
    }
}

TEST(HumanPlayer, TheSameSeedPlaysTheSameRun) {
    BoardJson record = fullBoard(8, 6, 12);
    record.duration = 150;
    record.bombs = {{0, 60}};
    auto run = [&](uint64_t seed) {
        AutoplaySettings settings;
        settings.seed = seed;
        settings.player = SLOW_PLAYER;
        return autoplayLevel(makeHeadlessPlay, record, settings);
    };
    std::vector<double> seconds;
    for (uint64_t seed = 1; seed <= 4; ++seed) {
        const AutoplayResult a = run(seed);
        const AutoplayResult b = run(seed);
        EXPECT_EQ(a.outcome, b.outcome) << seed;
        EXPECT_EQ(a.seconds, b.seconds) << seed;
        EXPECT_EQ(a.currentStar, b.currentStar) << seed;
        EXPECT_EQ(a.mistakes, b.mistakes) << seed;
        seconds.push_back(a.seconds);
    }
    std::sort(seconds.begin(), seconds.end());
    EXPECT_LT(seconds.front(), seconds.back()) << "every seed played alike";
}

// Twenty-four pairs take the average player well over a minute; a bomb on a
// random tile goes off after 30 s unless its pair is taken first.
TEST(HumanPlayer, GoesForTheBombsPairWhenTheFuseRunsLow) {
    BoardJson record = fullBoard(8, 6, 12);
    record.bombs = {{0, 30}};
    PlayerTraits blind = AVERAGE_PLAYER;
    blind.bombAlertSeconds = -1;
    int32_t wonWatching = 0;
    int32_t wonBlind = 0;
    int32_t bombPairs = 0;
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        const Played watching = playWith(AVERAGE_PLAYER, record, seed);
        bombPairs += watching.tally.bombPairs;
        wonWatching += watching.outcome == LevelOutcome::Won;
        wonBlind += playWith(blind, record, seed).outcome == LevelOutcome::Won;
    }
    EXPECT_GE(wonWatching, 9);
    EXPECT_LE(wonBlind, 5);
    EXPECT_GE(bombPairs, 5);
}

// The middle four tiles of a 4 x 4 board have their partners on the rim, so
// no path reaches them at first; a bomb on one of those eight goes off within
// its two seconds unless a defuse takes it.
TEST(HumanPlayer, DefusesABombItCannotReachOnlyWhenAllowedBoosters) {
    BoardJson record;
    record.index = 30;
    record.R = 4;
    record.C = 4;
    record.pieces = {0, 4, 4, 1,  //
                     5, 0, 1, 5,  //
                     6, 2, 3, 6,  //
                     2, 7, 7, 3};
    record.needRandomPos = false;
    record.bombs = {{0, 2}};
    auto lostToBomb = [&](bool boosters, uint64_t seed, int32_t& defuses) {
        const Played played = playWith(AVERAGE_PLAYER, record, seed, boosters);
        defuses += played.tally.defuses;
        return played.lossCause == LossCause::Bomb;
    };
    int32_t lostWithout = 0;
    int32_t lostWith = 0;
    int32_t defusesWithout = 0;
    int32_t defusesWith = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        lostWithout += lostToBomb(false, seed, defusesWithout);
        lostWith += lostToBomb(true, seed, defusesWith);
    }
    EXPECT_GE(lostWithout, 2);
    EXPECT_EQ(defusesWithout, 0);
    EXPECT_EQ(lostWith, 0);
    EXPECT_GE(defusesWith, 1);
}

}  // namespace
}  // namespace tess
