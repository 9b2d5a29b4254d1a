// The level name as the home screen's play button and the level target popup
// show it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tess {

inline constexpr std::string_view LEVEL_LABEL_PREFIX = "LEVEL ";

inline std::string levelLabel(int32_t level) {
    return std::string(LEVEL_LABEL_PREFIX) + std::to_string(level);
}

}  // namespace tess
