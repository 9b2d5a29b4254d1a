// The unlocked level from which the background music draws on every track;
// below it only the first tracks play. The economy table names it and the
// music rules read it, so it lives below both.
#pragma once

#include <cstdint>

namespace tess {

inline constexpr int32_t START_FULLMUSIC_LEVEL = 6;

}  // namespace tess
