// Minutes and seconds as the game prints a duration.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

namespace tess {

// Two digits each: 75 s reads 01:15; below 0 reads 00:00.
inline std::string clockText(int32_t seconds) {
    const int32_t shown = std::max(seconds, 0);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", shown / 60, shown % 60);
    return text;
}

}  // namespace tess
