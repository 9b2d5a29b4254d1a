/*
 * Finds preset players by name and draws how long a player looks at a board. The median grows
 * linearly with the tile count and is scaled by a log-normal factor. Each look takes two numbers
 * from the caller's Random, so the order of calls decides what a seed replays.
 */
#include "tools/autoplay/player_traits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tess {
namespace {

constexpr std::array PRESETS{QUICK_PLAYER, AVERAGE_PLAYER, SLOW_PLAYER};
// randFloat may return 0; the log of the smallest float step stays finite.
constexpr double SMALLEST_UNIFORM = 1e-7;

}  // namespace

std::optional<PlayerTraits> playerTraitsNamed(std::string_view name) {
    const auto found = std::find_if(PRESETS.begin(), PRESETS.end(),
                                    [name](const PlayerTraits& t) { return t.name == name; });
    if (found == PRESETS.end()) return std::nullopt;
    return *found;
}

std::string playerNames() {
    std::string names;
    for (const PlayerTraits& t : PRESETS) {
        if (!names.empty()) names += ", ";
        names += t.name;
    }
    return names;
}

double medianLookSeconds(const PlayerTraits& traits, int32_t tiles) {
    // The average preset on 40 tiles gives 1.0 + 0.05 * 40 = 3 seconds; a negative count reads as
    // an empty board.
    return traits.lookSeconds + traits.lookSecondsPerTile * std::max(tiles, 0);
}

double drawStandardNormal(Random& random) {
    // Two statements fix which draw becomes u1 and which u2; within one expression their order
    // would be unspecified.
    const double u1 = std::max(static_cast<double>(random.randFloat(0, 1)), SMALLEST_UNIFORM);
    const double u2 = random.randFloat(0, 1);
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
}

double drawLookSeconds(const PlayerTraits& traits, int32_t tiles, Random& random) {
    return medianLookSeconds(traits, tiles) *
           std::exp(traits.lookSpread * drawStandardNormal(random));
}

}  // namespace tess
