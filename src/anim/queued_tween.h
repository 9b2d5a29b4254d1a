// The shared engine of the move, rotate and scale tweens: a queue of steps over
// one 3-vector property of the object. The head step advances each frame; when
// it completes, the next one starts in the following frame from wherever the
// object then is. An end action runs each time a finishing step empties the queue.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "anim/easing.h"
#include "anim/shared_action.h"
#include "engine/component.h"
#include "engine/vec.h"

namespace tess {

class QueuedTween : public MBehaviour {
  public:
    // Empties the queue and forgets the end action.
    void stopAll();
    bool isIdle() const { return queue_.empty(); }

    void update(float dt) override;

  protected:
    explicit QueuedTween(int32_t stepType) : stepType_(stepType) {}

    // The animated property, read and written in the component's own terms.
    virtual Vec3 currentValue() const = 0;
    virtual void applyValue(Vec3 value) = 0;
    // After a step applied its value at eased progress p.
    virtual void afterApply(const AnimInfo& /*step*/, float /*p*/) {}
    // At the end of every frame that applied a value (after the end action).
    virtual void afterFrameApplied() {}

    AnimInfo makeToStep(Vec3 value, float duration, int32_t easeType) const;
    AnimInfo makeByStep(Vec3 offset, float duration, int32_t easeType) const;
    // To-calls: the running step is dropped where it stands, no action runs.
    void replaceQueue(AnimInfo step);
    // Then-calls.
    void appendStep(AnimInfo step);
    void setEnd(std::function<void()> action) { endAction_ = SharedAction(std::move(action)); }
    const std::vector<AnimInfo>& queue() const { return queue_; }

  private:
    // Drops the head; the new head starts from the current value.
    void removeHead();
    // Drops the head and runs the end action when nothing is left.
    void finishHead();

    const int32_t stepType_;
    std::vector<AnimInfo> queue_;
    SharedAction endAction_;
};

// A tween whose calls all make plain to- or by-steps and return the component
// itself, so that they chain; `Self` is the component.
template <class Self>
class ChainedTween : public QueuedTween {
  protected:
    using QueuedTween::QueuedTween;

    Self& startTo(Vec3 value, float duration, int32_t easeType) {
        replaceQueue(makeToStep(value, duration, easeType));
        return static_cast<Self&>(*this);
    }
    Self& startBy(Vec3 offset, float duration, int32_t easeType) {
        replaceQueue(makeByStep(offset, duration, easeType));
        return static_cast<Self&>(*this);
    }
    Self& queueTo(Vec3 value, float duration, int32_t easeType) {
        appendStep(makeToStep(value, duration, easeType));
        return static_cast<Self&>(*this);
    }
    Self& queueBy(Vec3 offset, float duration, int32_t easeType) {
        appendStep(makeByStep(offset, duration, easeType));
        return static_cast<Self&>(*this);
    }
};

}  // namespace tess
