// Saved keys the audio manager owns; their one home until they join the shared
// catalogue in state/pref_keys.h.
#pragma once

#include <string_view>

namespace tess::audio_keys {

inline constexpr std::string_view MUSIC_ENABLE = "music_enable";
inline constexpr std::string_view EFFECT_ENABLE = "effect_enable";
inline constexpr std::string_view VIBRATE_ENABLE = "vibrate_enable";
// 1 once the very first music track has been chosen.
inline constexpr std::string_view HAS_FIRST_MUSIC = "has_first_music";

}  // namespace tess::audio_keys
