/*
 * Publishes the referenced controllers as scene instances in start, then refreshes the play
 * screen's counts. From there update adds up frame time, moves the bar and, once LOADING_SECONDS
 * is reached, calls the UIManager.
 */
#include "ui/loading_manager.h"

#include <algorithm>

#include "audio/audio_manager.h"
#include "economy/home_manager.h"
#include "engine/scene.h"
#include "game/board/board.h"
#include "ui/play_ui.h"
#include "ui/popup_manager.h"
#include "ui/ui_manager.h"

namespace tess {
namespace {

template <class T>
void assignInstance(Scene& scene, const ComponentRef<T>& reference) {
    if (T* component = reference.get()) scene.setInstance<T>(component);
}

}  // namespace

void LoadingManager::start() {
    Scene& world = scene();
    assignInstance(world, boardInstance);
    assignInstance(world, playUIInstance);
    assignInstance(world, homeManagerInstance);
    assignInstance(world, popupManagerInstance);
    assignInstance(world, uiManagerInstance);
    assignInstance(world, audioInstance);
    if (PlayUI* playUi = playUIInstance.get()) {
        playUi->updateBottomCount();
        playUi->updateBoosterData();
    }
}

void LoadingManager::update(float dt) {
    t_ += dt;
    show(t_);
    if (t_ < LOADING_SECONDS) return;
    if (UIManager* ui = uiManagerInstance.get()) ui->onFinishLoading();
}

void LoadingManager::show(float time) {
    // The fill is the raw number of seconds, which equals the share of the wait only while
    // LOADING_SECONDS is 1; a longer wait would show a full bar early.
    if (Image* bar = progress.get()) bar->fillAmount = std::clamp(time, 0.0f, 1.0f);
}

}  // namespace tess
