// How a gold reward is split into flying coins: a reward above MAX_GOLD_COINS
// flies as that many coins of amount / MAX_GOLD_COINS, the last also carrying
// the remainder; a smaller one as one coin of 1 per gold. The coins always add
// up to the amount; nothing flies for 0 or less.
#pragma once

#include <cstdint>
#include <vector>

namespace tess {

inline constexpr int32_t MAX_GOLD_COINS = 15;

std::vector<int32_t> goldCoinValues(int32_t amount);

}  // namespace tess
