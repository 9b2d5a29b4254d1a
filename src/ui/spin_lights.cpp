/*
 * Each of the two events lights one set of bulbs and dims the other in the same call; other events
 * change nothing.
 */
#include "ui/spin_lights.h"

namespace tess {

void SpinLights::onAnimationEvent(const std::string& event) {
    const bool first = event == FIRST_SET;
    if (!first && event != SECOND_SET) return;
    light(firstSet, first);
    light(secondSet, !first);
}

void SpinLights::light(const std::vector<ComponentRef<Image>>& bulbs, bool lit) {
    for (const ComponentRef<Image>& bulb : bulbs) {
        if (Image* image = bulb.get()) image->sprite = lit ? litSprite : dimSprite;
    }
}

}  // namespace tess
