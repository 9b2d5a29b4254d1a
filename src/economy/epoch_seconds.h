// Saved time stamps: whole seconds since 1970-01-01 00:00:00 UTC from the
// scene's clock, kept in a signed 32-bit value as the store holds them. Past
// January 2038 the value wraps; gaps are therefore taken modulo 2^32 too, so a
// short gap across the wrap still reads as short.
#pragma once

#include <cstdint>

#include "engine/clock.h"

namespace tess {

// Now, truncated to 32 bits.
inline int32_t epochSeconds(const Clock& clock) {
    return static_cast<int32_t>(clock.nowUtcSeconds());
}

// later - earlier in 32-bit signed arithmetic, wrapping instead of overflowing.
inline int32_t secondsBetween(int32_t earlier, int32_t later) {
    return static_cast<int32_t>(static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier));
}

}  // namespace tess
