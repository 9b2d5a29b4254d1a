/*
 * Lights a star's picture when an animation event is the prefix followed by that star's number,
 * and ignores other events.
 */
#include "ui/victory_stars.h"

#include "engine/game_object.h"

namespace tess {
namespace {

std::string starPath(int star) {
    return std::string(VictoryStars::STAR_PREFIX) + std::to_string(star) + "/" +
           std::string(VictoryStars::FULL);
}

}  // namespace

void VictoryStars::onAnimationEvent(const std::string& event) {
    if (!event.starts_with(EVENT_PREFIX)) return;
    const std::string_view number = std::string_view(event).substr(EVENT_PREFIX.size());
    for (int star = 1; star <= MAX_STARS; ++star) {
        // The whole remainder must match, so "star_01" and "star_12" light nothing.
        if (number == std::to_string(star)) gameObject().setChildActive(starPath(star), true);
    }
}

}  // namespace tess
