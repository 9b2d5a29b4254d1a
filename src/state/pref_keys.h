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

// A prefixed key for one level or event: prefix + suffix.
inline std::string withSuffix(std::string_view prefix, int32_t suffix) {
    return std::string(prefix) + std::to_string(suffix);
}
inline std::string withSuffix(std::string_view prefix, std::string_view suffix) {
    return std::string(prefix) + std::string(suffix);
}

}  // namespace tess::keys
