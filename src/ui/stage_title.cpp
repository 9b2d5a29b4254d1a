/*
 * Fills in a stage's title, mascot and progress. Both setters call showStage first, which clears
 * the mascot's tracks, and then showProgress; setData goes on to pose the lock, which would be
 * lost if it came before the clearing.
 */
#include "ui/stage_title.h"

#include <algorithm>

namespace tess {

void StageTitle::setData(const std::string& name, const std::string& skin, int32_t currentLevel,
                         int32_t levelFinish, int32_t totalLevel) {
    showStage(name, skin);
    const int32_t firstLevel = levelFinish - totalLevel + 1;
    // For a stage ending at level 30 with 20 levels, firstLevel is 11, so an unlocked level of 15
    // gives 4 done. The inner max keeps the clamp's upper bound from falling below its lower one.
    const int32_t done = std::clamp(currentLevel - firstLevel, 0, std::max(totalLevel, 0));
    showProgress(done, totalLevel);
    if (done == 0) {
        showLock();
    } else {
        showUnlock(false);
    }
}

void StageTitle::setHomeData(const std::string& name, const std::string& skin,
                             int32_t progressLevel, int32_t totalLevel) {
    showStage(name, skin);
    // A saved level far past the last stage still reads as that stage finished.
    showProgress(std::clamp(progressLevel, 0, std::max(totalLevel, 0)), totalLevel);
}

void StageTitle::showUnlock(bool anim) {
    if (!skeleton) return;
    if (!anim) {
        play(UNLOCK, INSTANT_TIME_SCALE);
        return;
    }
    showLock();
    // The lock pose stays up for UNLOCK_DELAY before the unlock plays at normal speed.
    doSmthAfter(UNLOCK_DELAY, [this] { play(UNLOCK, 1); });
}

void StageTitle::showLock() {
    play(LOCK, 1);
}

void StageTitle::play(const char* animation, float timeScale) {
    // The time scale is the whole skeleton's, so every start sets its own.
    if (SkeletonAnimation* mascot = skeleton.get()) {
        mascot->timeScale = timeScale;
        mascot->setAnimation(TRACK, animation, false);
    }
}

void StageTitle::showStage(const std::string& name, const std::string& skin) {
    if (SkeletonAnimation* mascot = skeleton.get()) {
        // Back to the set-up pose of the new skin.
        mascot->setSkin(skin);
        mascot->clearTracks();
        // An earlier instant unlock may have left the scale at 1000.
        mascot->timeScale = 1;
    }
    if (TextLabel* label = titleText.get()) label->text = name;
}

void StageTitle::showProgress(int32_t done, int32_t totalLevel) {
    if (TextLabel* label = levelText.get()) {
        label->text = std::to_string(done) + "/" + std::to_string(totalLevel);
    }
    if (Image* bar = progress.get()) {
        // 4 of 20 fills 0.2 of the bar; the check on the total avoids a division by zero.
        bar->fillAmount =
            totalLevel > 0 ? std::clamp(static_cast<float>(done) / totalLevel, 0.0f, 1.0f) : 0;
    }
}

}  // namespace tess
