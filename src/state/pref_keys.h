// The catalogue of saved keys: every key the game reads or writes is named
// here once. Keys ending in "_" take a level number or event name after them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tess::keys {

// Progress.
inline constexpr std::string_view LEVEL_UNLOCKED = "level_unlocked";  // default 1
inline constexpr std::string_view TUT_FINISH = "tut_finish";
inline constexpr std::string_view MAX_LEVEL = "maxlevel";
inline constexpr std::string_view HAS_PLAYED_PREFIX = "hasplayed_";
inline constexpr std::string_view HAS_COMPLETE_PREFIX = "hascomplete_";
inline constexpr std::string_view HAS_FAILED_PREFIX = "hasfailed_";

// Boosters and unlimited-time charges owned.
inline constexpr std::string_view BOOSTER_SEARCH_COUNT = "booster_search_count";
inline constexpr std::string_view BOOSTER_SWAP_COUNT = "booster_swap_count";
inline constexpr std::string_view BOOSTER_CHANGE_COUNT = "booster_change_count";
inline constexpr std::string_view BOOSTER_DEFUSE_COUNT = "booster_defuse_count";
inline constexpr std::string_view CURRENT_UNLIMIT_TIME = "currentUnlimitTime";

// Analytics bookkeeping.
// "1event_" + event name: the event has been sent at least once.
inline constexpr std::string_view EVENT_SENT_PREFIX = "1event_";
// Default -2: the game has never run.
inline constexpr std::string_view CURRENT_DAY_OF_YEAR = "currentDayOfYear";
inline constexpr std::string_view DAY_PLAYED = "dayplayed";

// A prefixed key for one level or event: prefix + suffix.
inline std::string withSuffix(std::string_view prefix, int32_t suffix) {
    return std::string(prefix) + std::to_string(suffix);
}
inline std::string withSuffix(std::string_view prefix, std::string_view suffix) {
    return std::string(prefix) + std::string(suffix);
}

}  // namespace tess::keys
