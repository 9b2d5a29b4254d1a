// Easing curves of the game's own tweens, and the record of one queued tween
// step. Pure data and pure functions; the tween components build on them.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/vec.h"

namespace tess {

// Maps the linear progress of a tween to eased progress by a named curve.
class OwnAnimationFormular {
  public:
    static constexpr int32_t EASE_NONE = 0;
    static constexpr int32_t EASE_OUTELASTIC = 1;
    static constexpr int32_t EASE_OUTBACK = 2;
    static constexpr int32_t EASE_OUTBOUNCE = 3;
    static constexpr int32_t EASE_INOUTBACK = 4;
    static constexpr int32_t EASE_OUTCUBIC = 5;
    static constexpr int32_t EASE_INCUBIC = 6;
    static constexpr int32_t EASE_INQUINT = 7;
    static constexpr int32_t EASE_INOUTSINE = 8;
    static constexpr int32_t EASE_OUTSINE = 9;
    static constexpr int32_t EASE_INOUTCUBIC = 10;
    static constexpr int32_t EASE_INBACK = 11;
    static constexpr int32_t EASE_OUTQUINT = 12;
    static constexpr int32_t EASE_INOUTQUINT = 13;
    static constexpr int32_t EASE_INSINE = 14;
    static constexpr int32_t EASE_INOUTQUART = 15;
    static constexpr int32_t EASE_INOUTQUAD = 16;

    // Eased progress for linear progress t. t is not clamped, and back and
    // elastic curves overshoot [0, 1]; an unknown easeType is linear.
    static float ft(float t, int32_t easeType);
};

// An optional extra curve of a move step: a height factor for eased progress.
using AnimationCurve = std::function<float(float)>;

// One step in a tween component's queue.
struct AnimInfo {
    static constexpr int32_t TYPE_MOVE = 1;
    static constexpr int32_t TYPE_ROTATE = 2;
    static constexpr int32_t TYPE_SCALE = 3;

    explicit AnimInfo(int32_t type) : type(type) {}
    static AnimInfo moveInfo() { return AnimInfo(TYPE_MOVE); }
    static AnimInfo rotateInfo() { return AnimInfo(TYPE_ROTATE); }
    static AnimInfo scaleInfo() { return AnimInfo(TYPE_SCALE); }
    static float ft(float t, int32_t easeType) { return OwnAnimationFormular::ft(t, easeType); }

    int32_t type;
    bool isBy = false;  // relative: endValue is startValue + byValue
    Vec3 startValue{};
    Vec3 endValue{};
    Vec3 byValue{};
    float totalTime = 0;  // seconds; 0 once the step has completed
    float currentTime = 0;
    int32_t easeType = OwnAnimationFormular::EASE_NONE;
    AnimationCurve curve;  // empty: none
};

}  // namespace tess
