// How the level being played has ended so far, and the word the tools and the
// game print for it.
#pragma once

#include <string_view>

namespace tess {

enum class LevelOutcome { Playing, Won, Lost };
// Why a lost level was lost, for the failed panel to say.
enum class LossCause { None, TimeUp, Bomb };

// What the player is told a loss came from.
inline std::string_view lossCauseText(LossCause cause) {
    return cause == LossCause::Bomb ? "The bomb went off" : "Time's up";
}

inline std::string_view levelOutcomeName(LevelOutcome outcome) {
    switch (outcome) {
        case LevelOutcome::Won:
            return "won";
        case LevelOutcome::Lost:
            return "lost";
        case LevelOutcome::Playing:
            break;
    }
    return "playing";
}

}  // namespace tess
