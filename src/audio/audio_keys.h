// Saved keys the audio manager reads and writes. They move to the shared key
// catalogue once it exists; until then this is their one home.
#pragma once

#include <string_view>

namespace tess::audio_keys {

inline constexpr std::string_view MUSIC_ENABLE = "music_enable";
inline constexpr std::string_view EFFECT_ENABLE = "effect_enable";
inline constexpr std::string_view VIBRATE_ENABLE = "vibrate_enable";
// 1 once the very first music track has been chosen.
inline constexpr std::string_view HAS_FIRST_MUSIC = "has_first_music";
// Owned by the board; read here to limit the music of the early levels.
inline constexpr std::string_view LEVEL_UNLOCKED = "level_unlocked";

}  // namespace tess::audio_keys
