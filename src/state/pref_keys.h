// The catalogue of saved keys: every key the game reads or writes is named
// here once, beside the value a read returns while the key is absent. Those
// defaults alone describe a new player. Keys ending in "_" (and
// "StageUnlockShowed") take a level number, stage number or event name after
// them. Flags are 1 when set; any other value counts as not set.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tess::keys {

// Progress.
// Highest unlocked level, the one Play starts; only grows.
inline constexpr std::string_view LEVEL_UNLOCKED = "level_unlocked";
inline constexpr int32_t LEVEL_UNLOCKED_DEFAULT = 1;
// Flag: the tutorial has been finished or skipped once.
inline constexpr std::string_view TUT_FINISH = "tut_finish";
inline constexpr int32_t TUT_FINISH_DEFAULT = 0;
// + level: best star mark (0 to 3) reached on that level.
inline constexpr std::string_view STAR_MARK_PREFIX = "star_4_lv_";
inline constexpr int32_t STAR_MARK_DEFAULT = 0;
// + stage: flag, the stage's unlock animation has been played on the map.
inline constexpr std::string_view STAGE_UNLOCK_SHOWED_PREFIX = "StageUnlockShowed";
inline constexpr int32_t STAGE_UNLOCK_SHOWED_DEFAULT = 0;
// Won levels counted towards the next chest, 0 to 7.
inline constexpr std::string_view CHEST_COLLECT = "chest_collect";
inline constexpr int32_t CHEST_COLLECT_DEFAULT = 0;
inline constexpr std::string_view CHEST_OPEN_COUNT = "chest_open_count";
inline constexpr int32_t CHEST_OPEN_COUNT_DEFAULT = 0;

// Gold, boosters and purchases.
inline constexpr std::string_view CURRENT_GOLD = "current_gold";
inline constexpr int32_t CURRENT_GOLD_DEFAULT = 0;
inline constexpr std::string_view BOOSTER_SEARCH_COUNT = "booster_search_count";
inline constexpr int32_t BOOSTER_SEARCH_COUNT_DEFAULT = 2;
inline constexpr std::string_view BOOSTER_SWAP_COUNT = "booster_swap_count";
inline constexpr int32_t BOOSTER_SWAP_COUNT_DEFAULT = 2;
inline constexpr std::string_view BOOSTER_CHANGE_COUNT = "booster_change_count";
inline constexpr int32_t BOOSTER_CHANGE_COUNT_DEFAULT = 3;
inline constexpr std::string_view BOOSTER_DEFUSE_COUNT = "booster_defuse_count";
inline constexpr int32_t BOOSTER_DEFUSE_COUNT_DEFAULT = 2;
// Unlimited-time charges owned.
inline constexpr std::string_view CURRENT_UNLIMIT_TIME = "currentUnlimitTime";
inline constexpr int32_t CURRENT_UNLIMIT_TIME_DEFAULT = 0;
// Boosters bought with gold so far; sets the next price.
inline constexpr std::string_view BUY_COUNT = "buy_count";
inline constexpr int32_t BUY_COUNT_DEFAULT = 0;

// What was paid for and not yet received, saved in the flush of the payment
// and taken back in the flush that credits it (a launch pays what is left).
inline constexpr std::string_view OWED_GOLD = "owed_gold";
inline constexpr std::string_view OWED_SEARCH = "owed_search";
inline constexpr std::string_view OWED_SWAP = "owed_swap";
inline constexpr std::string_view OWED_CHANGE = "owed_change";
inline constexpr std::string_view OWED_DEFUSE = "owed_defuse";
inline constexpr int32_t OWED_DEFAULT = 0;

// Offer timers: epoch seconds, 0 for never.
inline constexpr std::string_view LAST_FREE_SPIN = "lastFreeSpin";
inline constexpr int32_t LAST_FREE_SPIN_DEFAULT = 0;
inline constexpr std::string_view LAST_FREE_GOLD = "lastFreeGold";
inline constexpr int32_t LAST_FREE_GOLD_DEFAULT = 0;
inline constexpr std::string_view LAST_DAILY_REWARD = "lastDailyReward";
inline constexpr int32_t LAST_DAILY_REWARD_DEFAULT = 0;
// Index of the last daily reward given; the next one is stored + 1.
inline constexpr std::string_view LAST_DAILY_REWARD_INDEX = "lastDailyRewardIndex";
inline constexpr int32_t LAST_DAILY_REWARD_INDEX_DEFAULT = -1;

// Settings: flags.
inline constexpr std::string_view MUSIC_ENABLE = "music_enable";
inline constexpr int32_t MUSIC_ENABLE_DEFAULT = 1;
inline constexpr std::string_view EFFECT_ENABLE = "effect_enable";
inline constexpr int32_t EFFECT_ENABLE_DEFAULT = 1;
inline constexpr std::string_view VIBRATE_ENABLE = "vibrate_enable";
inline constexpr int32_t VIBRATE_ENABLE_DEFAULT = 1;
// The very first music track has been chosen.
inline constexpr std::string_view HAS_FIRST_MUSIC = "has_first_music";
inline constexpr int32_t HAS_FIRST_MUSIC_DEFAULT = 0;

// Advertising bookkeeping.
// 1 only before the first start. Written without a flush of its own: it
// becomes durable with the next flush of any component.
inline constexpr std::string_view FIRST_INSTALL = "first_install";
inline constexpr int32_t FIRST_INSTALL_DEFAULT = 1;
inline constexpr std::string_view INTER_SHOWED = "inter_showed";
inline constexpr int32_t INTER_SHOWED_DEFAULT = 0;
inline constexpr std::string_view REWARD_SHOWED = "reward_showed";
inline constexpr int32_t REWARD_SHOWED_DEFAULT = 0;

// Analytics bookkeeping.
// + event name: flag, the event has been sent at least once.
inline constexpr std::string_view EVENT_SENT_PREFIX = "1event_";
inline constexpr int32_t EVENT_SENT_DEFAULT = 0;
// Highest level index ever started.
inline constexpr std::string_view MAX_LEVEL = "maxlevel";
inline constexpr int32_t MAX_LEVEL_DEFAULT = 0;
// + level: flags, the level has been started, won, lost before.
inline constexpr std::string_view HAS_PLAYED_PREFIX = "hasplayed_";
inline constexpr int32_t HAS_PLAYED_DEFAULT = 0;
inline constexpr std::string_view HAS_COMPLETE_PREFIX = "hascomplete_";
inline constexpr int32_t HAS_COMPLETE_DEFAULT = 0;
inline constexpr std::string_view HAS_FAILED_PREFIX = "hasfailed_";
inline constexpr int32_t HAS_FAILED_DEFAULT = 0;
// Local day of the year the game was last seen running; -2: never. Written
// without a flush of its own, like FIRST_INSTALL.
inline constexpr std::string_view CURRENT_DAY_OF_YEAR = "currentDayOfYear";
inline constexpr int32_t CURRENT_DAY_OF_YEAR_DEFAULT = -2;
// Day changes seen after the first day of play.
inline constexpr std::string_view DAY_PLAYED = "dayplayed";
inline constexpr int32_t DAY_PLAYED_DEFAULT = 0;

// Kept by the consent platform's stand-in, not by the game: the player's
// answer (0 none yet, 1 ads allowed, 2 refused) and the policy it answered.
inline constexpr std::string_view CONSENT_STATUS = "consent_status";
inline constexpr int32_t CONSENT_STATUS_DEFAULT = 0;
inline constexpr std::string_view CONSENT_POLICY = "consent_policy";
inline constexpr int32_t CONSENT_POLICY_DEFAULT = 0;

// A prefixed key for one level, stage or event: prefix + suffix.
inline std::string withSuffix(std::string_view prefix, int32_t suffix) {
    return std::string(prefix) + std::to_string(suffix);
}
inline std::string withSuffix(std::string_view prefix, std::string_view suffix) {
    return std::string(prefix) + std::string(suffix);
}

inline std::string starMark(int32_t level) {
    return withSuffix(STAR_MARK_PREFIX, level);
}
inline std::string stageUnlockShowed(int32_t stage) {
    return withSuffix(STAGE_UNLOCK_SHOWED_PREFIX, stage);
}
inline std::string eventSent(std::string_view event) {
    return withSuffix(EVENT_SENT_PREFIX, event);
}
inline std::string hasPlayed(int32_t level) {
    return withSuffix(HAS_PLAYED_PREFIX, level);
}
inline std::string hasComplete(int32_t level) {
    return withSuffix(HAS_COMPLETE_PREFIX, level);
}
inline std::string hasFailed(int32_t level) {
    return withSuffix(HAS_FAILED_PREFIX, level);
}

}  // namespace tess::keys
