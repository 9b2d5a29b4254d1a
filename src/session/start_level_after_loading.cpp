#include "session/start_level_after_loading.h"

namespace tess::app {

void StartLevelAfterLoading::update(float /*dt*/) {
    // The loading screen stops getting frames when it hands over.
    const LoadingManager* screen = loading.get();
    if (screen && screen->isActiveAndEnabled()) return;
    setEnabled(false);
    Board* shown = board.get();
    // A first launch goes into the tutorial by itself; starting it again
    // would count as a replay.
    if (!shown || (shown->turn >= 0 && shown->levelIndex == level)) return;
    if (UIManager* flow = ui.get()) flow->showPlay();
    shown->playLevel(level);
}

}  // namespace tess::app
