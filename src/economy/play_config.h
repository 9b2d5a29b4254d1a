// The economy's fixed numbers and reward tables: chest contents, the lucky
// spin's sectors, the booster price curve, stars into gold and the levels from
// which interstitials and doubled gold are offered. Only class members; the
// random chest draws come from the caller's scene source.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/random.h"
#include "state/full_music_level.h"

namespace tess {

class PlayConfig {
  public:
    PlayConfig() = delete;

    // Below this level the level result offers no doubled gold.
    static constexpr int32_t START_X2_LEVEL = 2;
    // Above this level doubled gold starts the video without asking first.
    static constexpr int32_t END_CONFIRM_X2_LEVEL = 4;
    // Below this level the music comes from the first tracks only.
    static constexpr int32_t START_FULLMUSIC_LEVEL = tess::START_FULLMUSIC_LEVEL;
    // Seconds between free spins (12 h) and between free-gold claims (5 h).
    static constexpr int32_t FREE_SPIN_INTERVAL = 43200;
    static constexpr int32_t FREE_GOLD_INTERVAL = 18000;

    // Four counts, always in the order change, swap, defuse, search. The first
    // two chests are fixed; every later one draws each count as 1 or 2.
    static std::vector<int32_t> getChestReward(int32_t chestOpenedCount, Random& random);
    // The day-7 chest of the daily reward.
    static std::vector<int32_t> getChestRewardD7();
    // Gold of the eight wheel sectors, sector 0 first.
    static std::vector<int32_t> getSpinValues();

    static bool showInterWhenWin(int32_t levelIndex);
    static bool showInterWhenLose(int32_t levelIndex);
    static int32_t star2Gold(int32_t star);
    // Price of the next booster when `time` have already been bought.
    static int32_t goldBuyItem(int32_t time);
};

}  // namespace tess
