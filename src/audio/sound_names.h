// The names of the sound effects the game plays; each is a child of the audio
// manager's object. Call sites use these instead of spelling the names again.
#pragma once

#include <array>
#include <string_view>

namespace tess::sound {

inline constexpr std::string_view BUTTON = "button01";
inline constexpr std::string_view EXIT_POPUP = "exit_popup";
inline constexpr std::string_view SELECT_ITEM = "select_item";
inline constexpr std::string_view SELECT_WRONG = "select_wrong";
inline constexpr std::string_view COMBO = "combo";
// A pair removed during a combo: entry k is the (k + 1)-th combo step's sound.
inline constexpr std::array<std::string_view, 8> COMBO_STEPS = {
    "combo1", "combo2", "combo3", "combo4", "combo5", "combo6", "combo7", "combo8"};
inline constexpr std::string_view EAT_STAR = "eat_star";
inline constexpr std::string_view SUGGEST_ITEMS = "suggest_items";
inline constexpr std::string_view SWAP_ITEMS = "swap_items";
inline constexpr std::string_view MIX_ITEMS = "mix_items";
inline constexpr std::string_view BOMB_DEFUSE = "bomb_defuse";
inline constexpr std::string_view BOMB_EXPLOSION = "bomb_explosion";
inline constexpr std::string_view ROCKET_FLYING = "rocket_flying";
inline constexpr std::string_view ROCKET_EXPLOSION = "rocket_explosion";
inline constexpr std::string_view COIN_UP = "coin_up";
inline constexpr std::string_view COIN_BLAST = "coin_blast";
// Each of a level's last ten seconds.
inline constexpr std::string_view TIMER_TICK = "timer_tick";

}  // namespace tess::sound
