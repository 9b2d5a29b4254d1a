/*
 * Steps take their start from the property's value when they are queued, and update plays them
 * from the front through applyValue. Queueing wakes the component; an update that finds the queue
 * empty puts it to sleep. Frame time left over when a step ends is dropped, not passed on.
 */
#include "anim/queued_tween.h"

#include <algorithm>

#include "engine/game_object.h"

namespace tess {

void QueuedTween::stopAll() {
    queue_.clear();
    endAction_ = SharedAction();
}

AnimInfo QueuedTween::makeToStep(Vec3 value, float duration, int32_t easeType) const {
    AnimInfo step(stepType_);
    step.startValue = currentValue();
    step.endValue = value;
    step.totalTime = duration;
    step.easeType = easeType;
    return step;
}

AnimInfo QueuedTween::makeByStep(Vec3 offset, float duration, int32_t easeType) const {
    AnimInfo step = makeToStep(currentValue() + offset, duration, easeType);
    step.isBy = true;
    step.byValue = offset;
    return step;
}

void QueuedTween::replaceQueue(AnimInfo step) {
    queue_.clear();
    queue_.push_back(std::move(step));
    wake();
}

void QueuedTween::appendStep(AnimInfo step) {
    queue_.push_back(std::move(step));
    wake();
}

void QueuedTween::removeHead() {
    queue_.erase(queue_.begin());
    if (queue_.empty()) return;
    AnimInfo& next = queue_.front();
    // The start stored at queueing time may be stale. A by-step of 5 queued at 0 behind a linear
    // move to 10 held 0 to 5; here it becomes 10 to 15.
    next.startValue = currentValue();
    if (next.isBy) next.endValue = next.startValue + next.byValue;
}

void QueuedTween::finishHead() {
    removeHead();
    // The queue is emptied before the action runs, so steps the action queues survive.
    if (queue_.empty()) endAction_();
}

void QueuedTween::update(float dt) {
    if (queue_.empty()) {
        sleep();
        return;
    }
    AnimInfo& head = queue_.front();
    if (head.totalTime <= 0) {
        // A step without duration completes without touching the object.
        finishHead();
        return;
    }
    // The cap makes the equality test below exact.
    head.currentTime = std::min(head.currentTime + dt, head.totalTime);
    const float p = OwnAnimationFormular::ft(head.currentTime / head.totalTime, head.easeType);
    applyValue(head.startValue + (head.endValue - head.startValue) * p);
    afterApply(head, p);
    if (head.currentTime == head.totalTime) {
        // This erases the element head refers to, so head is invalid afterwards.
        finishHead();
        // The end action may have destroyed the object: then nothing further happens.
        if (gameObject().isDestroyed()) return;
    }
    afterFrameApplied();
}

}  // namespace tess
