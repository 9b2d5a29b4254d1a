// Adds to a saved counter without overflowing: stored values come from outside
// and are used as they are, so a sum must never leave the 32-bit range.
#pragma once

#include <cstdint>
#include <limits>

namespace tess {

inline int32_t saturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

}  // namespace tess
