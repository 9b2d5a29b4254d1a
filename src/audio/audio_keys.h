// Saved keys the audio manager owns, named in the shared catalogue.
#pragma once

#include <string_view>

#include "state/pref_keys.h"

namespace tess::audio_keys {

inline constexpr std::string_view MUSIC_ENABLE = keys::MUSIC_ENABLE;
inline constexpr std::string_view EFFECT_ENABLE = keys::EFFECT_ENABLE;
inline constexpr std::string_view VIBRATE_ENABLE = keys::VIBRATE_ENABLE;
// 1 once the very first music track has been chosen.
inline constexpr std::string_view HAS_FIRST_MUSIC = keys::HAS_FIRST_MUSIC;

}  // namespace tess::audio_keys
