/*
 * Tests how gold is split into coins, flown to the balance and spent. A single flying coin credits
 * its value on landing and leaves saving to its caller, while a burst saves once, after its last
 * coin; spending saves at once. The scene tests start from a stored balance of 100 and compare the
 * live balance with the saved one to tell these cases apart.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "anim/chase_component.h"
#include "flow_rig.h"
#include "ui/gold_coins.h"
#include "ui/ui_manager.h"

namespace tess::flow_test {
namespace {

// For amounts above 15, each is the amount divided by 15 and rounded down, and last takes what is
// left: 95 gives fourteen coins of 6, which is 84, and a last one of 11.
struct CoinSplit {
    const char* name;
    int32_t amount;
    size_t coins;
    int32_t each;
    int32_t last;
};

class GoldCoinSplit : public ::testing::TestWithParam<CoinSplit> {};

TEST_P(GoldCoinSplit, CoinsAddUpToTheAmountWithTheRemainderOnTheLast) {
    const CoinSplit& c = GetParam();
    const std::vector<int32_t> coins = goldCoinValues(c.amount);
    ASSERT_EQ(coins.size(), c.coins);
    // Zero and negative amounts give no coins, and back() must not be called on an empty vector.
    if (coins.empty()) return;
    for (size_t i = 0; i + 1 < coins.size(); ++i) EXPECT_EQ(coins[i], c.each) << "coin " << i;
    EXPECT_EQ(coins.back(), c.last);
    EXPECT_EQ(std::accumulate(coins.begin(), coins.end(), 0), c.amount);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, GoldCoinSplit,
    ::testing::Values(CoinSplit{"Negative", -5, 0, 0, 0}, CoinSplit{"Zero", 0, 0, 0, 0},
                      CoinSplit{"One", 1, 1, 1, 1}, CoinSplit{"FifteenAsOnes", 15, 15, 1, 1},
                      CoinSplit{"Sixteen", 16, 15, 1, 2}, CoinSplit{"NinetyFive", 95, 15, 6, 11},
                      CoinSplit{"Thousand", 1000, 15, 66, 76}),
    [](const auto& info) { return std::string(info.param.name); });

class FlyingGold : public GameFlowTest {
  protected:
    void SetUp() override {
        prefs->writeInt(keys::CURRENT_GOLD, 100);
        launchHome();
    }
    UIManager& ui() const { return *game.uiManager; }
    // The fallback of -1 cannot be mistaken for a real balance.
    int32_t savedGold() const { return prefs->readInt(keys::CURRENT_GOLD, -1); }
    // Coins are root objects of the scene and may stay listed after being destroyed, so those are
    // left out.
    size_t coinsInFlight() const {
        size_t n = 0;
        for (const auto& root : scene->roots())
            n += !root->isDestroyed() && root->name() == "FlyingGold";
        return n;
    }
    static constexpr Vec3 FROM{0, -6, 0};
};

// Two frames in, the coin is flying and the balance is untouched; the credit and the end action
// come with the landing.
TEST_F(FlyingGold, ACoinCreditsItsValueOnlyWhenItLands) {
    int ended = 0;
    ui().showFlyingGold(FROM, 40, [&ended] { ++ended; });
    frames(2);
    EXPECT_EQ(coinsInFlight(), 1u);
    EXPECT_EQ(ui().getCurrentGold(), 100);
    EXPECT_EQ(ended, 0);

    advance(3);
    EXPECT_EQ(coinsInFlight(), 0u);
    EXPECT_EQ(ui().getCurrentGold(), 140);
    EXPECT_EQ(ui().goldText->text, "140");
    EXPECT_EQ(ended, 1);
    // The caller saves.
    EXPECT_EQ(savedGold(), 100);
}

TEST_F(FlyingGold, ACoinWithoutAnEndActionOnlyCredits) {
    ui().showFlyingGold(FROM, 7, nullptr);
    advance(3);
    EXPECT_EQ(ui().getCurrentGold(), 107);
    EXPECT_EQ(savedGold(), 100);
}

TEST_F(FlyingGold, ARewardFliesAsABurstOfCoinsAndIsSavedWhenTheLastLands) {
    int ended = 0;
    ui().payGoldInCoins(FROM, 1000, [&ended] { ++ended; });
    frames(1);
    EXPECT_GE(coinsInFlight(), 1u);
    // The coins leave one after another, so after one frame some of the fifteen are still to come.
    EXPECT_LT(coinsInFlight(), 15u);
    // The last coin sets off after 14 gaps of 0.07 s, which is 0.98 s. By now all have sounded,
    // but the last is still in flight and nothing is saved.
    advance(1.05f);
    EXPECT_EQ(soundCount("coin_up"), 15u);
    EXPECT_EQ(savedGold(), 100);

    advance(4);
    EXPECT_EQ(coinsInFlight(), 0u);
    EXPECT_EQ(ui().getCurrentGold(), 1100);
    EXPECT_EQ(savedGold(), 1100);
    EXPECT_EQ(soundCount("coin_blast"), 1u);
    EXPECT_EQ(ended, 1);
}

// A lost coin must not lose gold. With its chase switched off it cannot land, so the credit comes
// when its lifetime ends, and the final wait shows that it comes just once.
TEST_F(FlyingGold, ACoinThatNeverArrivesIsCreditedOnceWhenItsFlightRunsOut) {
    int ended = 0;
    ui().showFlyingGold(FROM, 40, [&ended] { ++ended; });
    for (const auto& root : scene->roots()) {
        if (root->name() == "FlyingGold") root->getComponent<ChaseComponent>()->setEnabled(false);
    }
    // Stops 0.1 s before the lifetime ends; the next step goes 0.1 s beyond it.
    advance(UIManager::CHASE_TARGET_LIFETIME - 0.1f);
    EXPECT_EQ(ui().getCurrentGold(), 100);
    advance(0.2f);
    EXPECT_EQ(ui().getCurrentGold(), 140);
    EXPECT_EQ(coinsInFlight(), 0u);
    EXPECT_EQ(ended, 1);
    advance(2);
    EXPECT_EQ(ui().getCurrentGold(), 140);
}

TEST_F(FlyingGold, NothingToPayGoesOnAtOnce) {
    int ended = 0;
    // No frame is run afterwards, so the end action has to be called inside payGoldInCoins itself;
    // a caller waiting for it would otherwise hang on an empty reward.
    ui().payGoldInCoins(FROM, 0, [&ended] { ++ended; });
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(coinsInFlight(), 0u);
}

struct Spending {
    const char* name;
    int32_t spent;
    int32_t left;
};

class SpendingGold : public FlyingGold, public ::testing::WithParamInterface<Spending> {};

// No frame passes between spending and the checks, so balance, label and store must all change
// within the call. Spending 500 of 100 leaves 0, not -400.
TEST_P(SpendingGold, SpendingSavesAtOnceAndNeverGoesBelowZero) {
    ui().minusGold(GetParam().spent);
    EXPECT_EQ(ui().getCurrentGold(), GetParam().left);
    EXPECT_EQ(ui().goldText->text, std::to_string(GetParam().left));
    EXPECT_EQ(savedGold(), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(Amounts, SpendingGold,
                         ::testing::Values(Spending{"Part", 30, 70}, Spending{"All", 100, 0},
                                           Spending{"MoreThanTheBalance", 500, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tess::flow_test
