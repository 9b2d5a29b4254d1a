// Plays one level start to end on a headless play table, with the steady
// Autoplayer or a HumanPlayer model, game time stepped frame by frame as fast
// as the machine runs.
#pragma once

#include <cstdint>
#include <optional>

#include "game/board/board.h"
#include "game/board/board_json.h"
#include "tools/autoplay/autoplayer.h"
#include "tools/autoplay/player_traits.h"
#include "tools/play_table.h"

namespace tess {

struct AutoplaySettings {
    uint64_t seed = 1;
    float thinkSeconds = Autoplayer::DEFAULT_THINK_SECONDS;
    // A model of a person in place of the steady player, and whether it may
    // use the boosters it holds.
    std::optional<PlayerTraits> player;
    bool boosters = false;
    int32_t fps = 60;
};

struct AutoplayResult {
    LevelOutcome outcome = LevelOutcome::Playing;  // Playing: gave up, see autoplayLevel
    double seconds = 0;                            // game time from the level's start to its end
    int32_t currentStar = 0;
    int32_t starMark = 0;
    int32_t shuffles = 0;  // times the board was stuck after a turn and reshuffled
    LossCause lossCause = LossCause::None;
    // Equal pairs a player model tapped that no path joined (the steady player makes none).
    int32_t mistakes = 0;
};

// A level that neither ends nor runs out of time within its time limit plus
// GIVE_UP_AFTER_LIMIT seconds (no limit: that long) comes back as Playing.
inline constexpr double GIVE_UP_AFTER_LIMIT = 600.0;

AutoplayResult autoplayLevel(const PlayTableMaker& makeTable, const BoardJson& level,
                             const AutoplaySettings& settings);

}  // namespace tess
