#include "start_level_after_loading.h"

namespace tess::app {

void StartLevelAfterLoading::update(float /*dt*/) {
    // The loading screen stops getting frames when it hands over.
    const LoadingManager* screen = loading.get();
    if (screen && screen->isActiveAndEnabled()) return;
    if (UIManager* flow = ui.get()) flow->showPlay();
    if (Board* level = board.get()) level->playLevel(this->level);
    setEnabled(false);
}

}  // namespace tess::app
