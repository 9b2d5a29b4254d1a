/*
 * Checks the economy's fixed tables and formulas: chest contents, wheel values, the level from
 * which interstitials appear, stars to gold and booster prices. The functions are static and keep
 * to their arguments, with random chests drawing from a generator the caller passes in. Counts
 * come from saved data, so the checks include negative and huge ones.
 */
#include "economy/play_config.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

#include "engine/random.h"

namespace tess {
namespace {

using ::testing::AnyOf;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::SizeIs;

TEST(PlayConfigTest, FirstTwoChestsAreFixedInTheOrderChangeSwapDefuseSearch) {
    Random random(7);
    // The generator is passed in, but these two results are exact and do not depend on a draw.
    EXPECT_THAT(PlayConfig::getChestReward(1, random), ElementsAre(2, 0, 0, 2));
    EXPECT_THAT(PlayConfig::getChestReward(2, random), ElementsAre(2, 1, 1, 2));
    EXPECT_THAT(PlayConfig::getChestRewardD7(), ElementsAre(4, 4, 4, 4));
}

TEST(PlayConfigTest, EveryOtherChestDrawsEachCountAsOneOrTwoAndBothOccurInEverySlot) {
    Random random(11);
    std::array<std::array<int, 3>, 4> seen{};  // seen[slot][count]
    // Chest numbers below 1 are drawn like the later ones, not treated as the first chest. Seven
    // numbers with 40 draws each give 280 samples per slot.
    for (const int32_t opened : {3, 4, 9, 1000, 0, -1, std::numeric_limits<int32_t>::min()}) {
        for (int draw = 0; draw < 40; ++draw) {
            const std::vector<int32_t> counts = PlayConfig::getChestReward(opened, random);
            ASSERT_THAT(counts, SizeIs(4));
            ASSERT_THAT(counts, Each(AnyOf(1, 2))) << "chest " << opened;
            // The assertion above ends the test on any other count, so this index stays inside the
            // three-wide row.
            for (size_t slot = 0; slot < counts.size(); ++slot) ++seen[slot][counts[slot]];
        }
    }
    for (const auto& slot : seen) {
        EXPECT_GT(slot[1], 0);
        EXPECT_GT(slot[2], 0);
    }
}

TEST(PlayConfigTest, SpinWheelSectorsInOrder) {
    EXPECT_THAT(PlayConfig::getSpinValues(), ElementsAre(20, 40, 20, 50, 100, 20, 40, 10));
}

TEST(PlayConfigTest, InterstitialsStartAfterLevelThreeWonOrLost) {
    // Level 3 is the last without an interstitial and level 4 the first with one.
    for (const int32_t level : {0, 1, 3}) {
        EXPECT_FALSE(PlayConfig::showInterWhenWin(level)) << level;
        EXPECT_FALSE(PlayConfig::showInterWhenLose(level)) << level;
    }
    for (const int32_t level : {4, 5, 200}) {
        EXPECT_TRUE(PlayConfig::showInterWhenWin(level)) << level;
        EXPECT_TRUE(PlayConfig::showInterWhenLose(level)) << level;
    }
}

TEST(PlayConfigTest, StarsTurnIntoGoldByWholeThirties) {
    const std::array<std::array<int32_t, 2>, 6> cases = {{
        {0, 0}, {29, 0}, {30, 1}, {89, 2}, {90, 3}, {-29, 0}  // truncates toward zero
    }};
    for (const auto& [stars, gold] : cases) EXPECT_EQ(PlayConfig::star2Gold(stars), gold) << stars;
}

TEST(PlayConfigTest, BoosterPriceRisesThirtyPerPurchaseAndSurvivesWildCounts) {
    // The price is 100 + 30 per earlier purchase, so 10 purchases give 400. Negative counts cost
    // the same as none. 71582784 gives 2147483620, which fits in 32 bits; one more would give
    // 2147483650, so the price stops at the 32-bit maximum.
    const std::array<std::array<int32_t, 2>, 7> cases = {{
        {0, 100},
        {1, 130},
        {10, 400},
        // The count comes from the store as it is.
        {-5, 100},
        {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()},
        // The last count whose price still fits, and the first that would not.
        {71582784, 2147483620},
        {71582785, std::numeric_limits<int32_t>::max()},
    }};
    for (const auto& [bought, price] : cases) {
        EXPECT_EQ(PlayConfig::goldBuyItem(bought), price) << bought;
    }
}

}  // namespace
}  // namespace tess
