/*
 * Splits 50 gold, for example, into fourteen coins of 3 and a last one of 3 + 5 = 8.
 */
#include "ui/gold_coins.h"

#include <cstddef>

namespace tess {

std::vector<int32_t> goldCoinValues(int32_t amount) {
    if (amount <= 0) return {};
    if (amount <= MAX_GOLD_COINS) return std::vector<int32_t>(static_cast<std::size_t>(amount), 1);
    std::vector<int32_t> coins(MAX_GOLD_COINS, amount / MAX_GOLD_COINS);
    coins.back() += amount % MAX_GOLD_COINS;
    return coins;
}

}  // namespace tess
