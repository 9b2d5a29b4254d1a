// Key codes delivered to components' onKeyDown. Letters are their upper-case
// ASCII codes, so a back end maps them directly.
#pragma once

namespace tess::key {

inline constexpr int LEFT_ARROW = 0x101;
inline constexpr int RIGHT_ARROW = 0x102;
inline constexpr int UP_ARROW = 0x103;
inline constexpr int DOWN_ARROW = 0x104;
// Where a phone's back button lands; Escape on a keyboard.
inline constexpr int BACK = 0x105;

constexpr int letter(char upper) {
    return upper;
}

}  // namespace tess::key
