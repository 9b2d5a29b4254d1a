/*
 * Puts up a timed notice and takes it down again by counting the remaining seconds down with the
 * frame times; a missing label or box only skips its own step.
 */
#include "ui/video_notice.h"

#include <string>

#include "engine/game_object.h"

namespace tess {

void VideoNotice::show(bool adsRefused) {
    if (TextLabel* label = text.get())
        label->text = std::string(adsRefused ? ADS_REFUSED_TEXT : NO_VIDEO_TEXT);
    if (GameObject* shown = box.get()) shown->setActive(true);
    remaining_ = SHOW_SECONDS;
}

bool VideoNotice::isShowing() const {
    const GameObject* shown = box.get();
    return shown && shown->activeSelf();
}

void VideoNotice::update(float dt) {
    // Zero or less means idle, so the box is hidden once and then left alone.
    if (remaining_ <= 0) return;
    remaining_ -= dt;
    if (remaining_ > 0) return;
    if (GameObject* shown = box.get()) shown->setActive(false);
}

}  // namespace tess
