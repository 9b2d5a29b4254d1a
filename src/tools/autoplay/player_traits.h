// How a model of a human player plays: how long it looks for a pair, how
// often it first tries an equal pair that no path joins, which pairs catch its
// eye and when a burning fuse draws it. Three presets stand for a quick, an
// average and a slow player.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/random.h"

namespace tess {

struct PlayerTraits {
    std::string_view name;
    // Median seconds of looking for the next pair on a board of n tiles:
    // lookSeconds + lookSecondsPerTile * n (a fuller board takes longer to scan).
    double lookSeconds = 0;
    double lookSecondsPerTile = 0;
    // Spread of each look: the median is multiplied by exp(lookSpread * z), z
    // standard normal, so most looks are near the median and a few take far longer.
    double lookSpread = 0;
    // A person is not equally sharp on every attempt: each level played draws a
    // pace that multiplies all its looks by exp(paceSpread * z).
    double paceSpread = 0;
    // Seconds from the first tile's tap to the second's.
    double secondTileSeconds = 0.6;
    // Share of pairs first tried as an equal pair that no path joins, when the
    // board has one; the player then looks again.
    double mistakeRate = 0.10;
    // Pairs whose tiles lie close together catch the eye: a pair d cells
    // apart (rows plus columns) is chosen with weight exp(-d / nearbyCells).
    double nearbyCells = 3;
    // A bomb whose fuse shows this many seconds or fewer takes the player's
    // eye: it goes for the bomb's pair, or clears tiles around the bomb when no
    // path reaches it yet.
    double bombAlertSeconds = 15;
    // Looking for the partner of a tile already in view (the bomb's) takes this
    // share of a look at the whole board.
    double focusedLookShare = 0.4;
};

inline constexpr PlayerTraits QUICK_PLAYER{"quick", 0.6, 0.03, 0.4, 0.25, 0.6, 0.10, 4.0, 18, 0.4};
inline constexpr PlayerTraits AVERAGE_PLAYER{"average", 1.0,  0.05, 0.5, 0.25,
                                             0.6,       0.10, 3.0,  15,  0.4};
inline constexpr PlayerTraits SLOW_PLAYER{"slow", 1.4, 0.07, 0.6, 0.25, 0.6, 0.10, 2.5, 12, 0.4};

// The preset of that name (quick, average, slow), or none.
std::optional<PlayerTraits> playerTraitsNamed(std::string_view name);
// "quick, average, slow", for messages and help.
std::string playerNames();

// The median look at a board of that many tiles.
double medianLookSeconds(const PlayerTraits& traits, int32_t tiles);
// One look, drawn around the median with the traits' spread.
double drawLookSeconds(const PlayerTraits& traits, int32_t tiles, Random& random);
// A standard normal draw (Box-Muller on the seedable source).
double drawStandardNormal(Random& random);

}  // namespace tess
