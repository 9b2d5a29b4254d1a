#include "economy/play_config.h"

#include <algorithm>
#include <limits>

namespace tess {
namespace {

// Interstitials are spared the first levels, won or lost.
constexpr int32_t LAST_LEVEL_WITHOUT_INTER = 3;
constexpr int32_t STARS_PER_GOLD = 30;
constexpr int32_t BASE_BOOSTER_PRICE = 100;
constexpr int32_t BOOSTER_PRICE_STEP = 30;
// A drawn chest count is one of MIN..MAX.
constexpr int32_t MIN_DRAWN_COUNT = 1;
constexpr int32_t MAX_DRAWN_COUNT = 2;

}  // namespace

std::vector<int32_t> PlayConfig::getChestReward(int32_t chestOpenedCount, Random& random) {
    if (chestOpenedCount == 1) return {2, 0, 0, 2};
    if (chestOpenedCount == 2) return {2, 1, 1, 2};
    std::vector<int32_t> counts(4);
    for (int32_t& count : counts) count = random.randInt(MIN_DRAWN_COUNT, MAX_DRAWN_COUNT + 1);
    return counts;
}

std::vector<int32_t> PlayConfig::getChestRewardD7() {
    return {4, 4, 4, 4};
}

std::vector<int32_t> PlayConfig::getSpinValues() {
    return {20, 40, 20, 50, 100, 20, 40, 10};
}

bool PlayConfig::showInterWhenWin(int32_t levelIndex) {
    return levelIndex > LAST_LEVEL_WITHOUT_INTER;
}

bool PlayConfig::showInterWhenLose(int32_t levelIndex) {
    return levelIndex > LAST_LEVEL_WITHOUT_INTER;
}

int32_t PlayConfig::star2Gold(int32_t star) {
    return star / STARS_PER_GOLD;
}

int32_t PlayConfig::goldBuyItem(int32_t time) {
    // The saved purchase count is used as stored: a negative one prices as
    // none bought, a huge one caps the price instead of overflowing it.
    const int64_t bought = std::max(time, 0);
    const int64_t price = bought * BOOSTER_PRICE_STEP + BASE_BOOSTER_PRICE;
    return static_cast<int32_t>(std::min<int64_t>(price, std::numeric_limits<int32_t>::max()));
}

}  // namespace tess
