/*
 * Maps progress t, meant to run from 0 to 1, to eased progress through the formula that easeType
 * selects. Nothing is clamped: the back and elastic curves leave the 0 to 1 range on purpose, and
 * t itself is used as given.
 */
#include "anim/easing.h"

#include <cmath>

namespace tess {
namespace {

// The widely published easing constants, in single precision.
constexpr float PI = 3.14159265358979323846f;
constexpr float C1 = 1.70158f;
constexpr float C2 = C1 * 1.525f;
// Being exactly C1 + 1 makes the back curves meet their ends: at t = 1 ease-in gives C3 - C1 = 1.
constexpr float C3 = C1 + 1;
constexpr float C4 = 2 * PI / 3;
constexpr float BOUNCE_N = 7.5625f;
constexpr float BOUNCE_K = 2.75f;

float square(float x) {
    return x * x;
}
float cube(float x) {
    return x * x * x;
}
float quartic(float x) {
    return square(square(x));
}
float quintic(float x) {
    return quartic(x) * x;
}

float outElastic(float t) {
    if (t == 0) return 0;
    // The formula would end slightly high, at about 1.0005, so the end is returned exactly.
    if (t == 1) return 1;
    return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * C4) + 1;
}

float outBounce(float t) {
    // Four parabolas that meet at 1, since BOUNCE_N is BOUNCE_K squared. The second dips to 0.75
    // at t = 1.5 / 2.75 and is back at 1 by 2 / 2.75.
    if (t < 1 / BOUNCE_K) return BOUNCE_N * square(t);
    if (t < 2 / BOUNCE_K) return BOUNCE_N * square(t - 1.5f / BOUNCE_K) + 0.75f;
    if (t < 2.5f / BOUNCE_K) return BOUNCE_N * square(t - 2.25f / BOUNCE_K) + 0.9375f;
    return BOUNCE_N * square(t - 2.625f / BOUNCE_K) + 0.984375f;
}

float inOutBack(float t) {
    // Both halves give 0.5 at the middle, so the curve has no jump there.
    if (t < 0.5f) return square(2 * t) * ((C2 + 1) * 2 * t - C2) / 2;
    return (square(2 * t - 2) * ((C2 + 1) * (2 * t - 2) + C2) + 2) / 2;
}

// The in-out polynomials share one shape: a * t^n below the middle, mirrored above it.
template <float (*Power)(float)>
float inOutPower(float t, float lowerFactor) {
    // lowerFactor must be 2 to the power n - 1 for the halves to meet at 0.5. For the cube it is
    // 4: t = 0.25 gives 0.0625 and t = 0.75 gives 0.9375.
    return t < 0.5f ? lowerFactor * Power(t) : 1 - Power(2 - 2 * t) / 2;
}

}  // namespace

float OwnAnimationFormular::ft(float t, int32_t easeType) {
    switch (easeType) {
        case EASE_OUTELASTIC:
            return outElastic(t);
        case EASE_OUTBACK:
            return 1 + C3 * cube(t - 1) + C1 * square(t - 1);
        case EASE_OUTBOUNCE:
            return outBounce(t);
        case EASE_INOUTBACK:
            return inOutBack(t);
        case EASE_OUTCUBIC:
            return 1 - cube(1 - t);
        case EASE_INCUBIC:
            return cube(t);
        case EASE_INQUINT:
            return quintic(t);
        case EASE_INOUTSINE:
            return -(std::cos(PI * t) - 1) / 2;
        case EASE_OUTSINE:
            return std::sin(PI * t / 2);
        case EASE_INOUTCUBIC:
            return inOutPower<cube>(t, 4);
        case EASE_INBACK:
            return C3 * cube(t) - C1 * square(t);
        case EASE_OUTQUINT:
            return 1 - quintic(1 - t);
        case EASE_INOUTQUINT:
            return inOutPower<quintic>(t, 16);
        case EASE_INSINE:
            return 1 - std::cos(PI * t / 2);
        case EASE_INOUTQUART:
            return inOutPower<quartic>(t, 8);
        case EASE_INOUTQUAD:
            return inOutPower<square>(t, 2);
        default:
            return t;  // EASE_NONE and unknown types
    }
}

}  // namespace tess
