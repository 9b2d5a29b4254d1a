/*
 * Checks the easing function, which maps a time fraction and a numeric curve type to a progress
 * fraction. Tabulated points pin the shape of the curves, a sweep over the type numbers pins their
 * end points, and a last test covers unknown types and times outside 0 to 1. The function is
 * called statically with no state between calls, so the order of the checks is irrelevant.
 */
#include "anim/easing.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tess {
namespace {

using F = OwnAnimationFormular;

TEST(EasingTest, SampleValuesMatchTheFormulas) {
    // Expected values worked out from the formulas in double precision.
    struct Sample {
        int32_t easeType;
        float t;
        float expected;
    };
    // Points on both sides of the middle catch a wrong half in the in-out curves: INOUTCUBIC gives
    // 4 * 0.25^3 = 0.0625 at 0.25 and 1 - 0.0625 = 0.9375 at 0.75. The back and elastic rows leave
    // the 0 to 1 range on purpose, for example -0.0997 for INOUTBACK at 0.25.
    const Sample samples[] = {
        {F::EASE_NONE, 0.25f, 0.25f},           {F::EASE_NONE, 0.5f, 0.5f},
        {F::EASE_OUTELASTIC, 0.1f, 1.25f},      {F::EASE_OUTELASTIC, 0.25f, 0.9116117f},
        {F::EASE_OUTELASTIC, 0.5f, 1.015625f},  {F::EASE_OUTELASTIC, 0.75f, 1.005524f},
        {F::EASE_OUTBACK, 0.25f, 0.8174097f},   {F::EASE_OUTBACK, 0.5f, 1.087697f},
        {F::EASE_OUTBACK, 0.75f, 1.064137f},    {F::EASE_OUTBOUNCE, 0.25f, 0.4726562f},
        {F::EASE_OUTBOUNCE, 0.5f, 0.765625f},   {F::EASE_OUTBOUNCE, 0.8f, 0.94f},
        {F::EASE_OUTBOUNCE, 0.95f, 0.9845312f}, {F::EASE_INOUTBACK, 0.25f, -0.09968184f},
        {F::EASE_INOUTBACK, 0.5f, 0.5f},        {F::EASE_INOUTBACK, 0.75f, 1.099682f},
        {F::EASE_OUTCUBIC, 0.25f, 0.578125f},   {F::EASE_OUTCUBIC, 0.5f, 0.875f},
        {F::EASE_INCUBIC, 0.5f, 0.125f},        {F::EASE_INCUBIC, 0.75f, 0.421875f},
        {F::EASE_INQUINT, 0.5f, 0.03125f},      {F::EASE_INQUINT, 0.75f, 0.2373047f},
        {F::EASE_INOUTSINE, 0.25f, 0.1464466f}, {F::EASE_INOUTSINE, 0.5f, 0.5f},
        {F::EASE_OUTSINE, 0.25f, 0.3826834f},   {F::EASE_OUTSINE, 0.5f, 0.7071068f},
        {F::EASE_INOUTCUBIC, 0.25f, 0.0625f},   {F::EASE_INOUTCUBIC, 0.5f, 0.5f},
        {F::EASE_INOUTCUBIC, 0.75f, 0.9375f},   {F::EASE_INBACK, 0.25f, -0.06413656f},
        {F::EASE_INBACK, 0.5f, -0.0876975f},    {F::EASE_INBACK, 0.75f, 0.1825903f},
        {F::EASE_OUTQUINT, 0.25f, 0.7626953f},  {F::EASE_OUTQUINT, 0.5f, 0.96875f},
        {F::EASE_INOUTQUINT, 0.25f, 0.015625f}, {F::EASE_INOUTQUINT, 0.5f, 0.5f},
        {F::EASE_INOUTQUINT, 0.75f, 0.984375f}, {F::EASE_INSINE, 0.5f, 0.2928932f},
        {F::EASE_INSINE, 0.75f, 0.6173166f},    {F::EASE_INOUTQUART, 0.25f, 0.03125f},
        {F::EASE_INOUTQUART, 0.5f, 0.5f},       {F::EASE_INOUTQUART, 0.75f, 0.96875f},
        {F::EASE_INOUTQUAD, 0.25f, 0.125f},     {F::EASE_INOUTQUAD, 0.5f, 0.5f},
        {F::EASE_INOUTQUAD, 0.75f, 0.875f},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(testing::Message() << "easeType " << s.easeType << " t " << s.t);
        // The tolerance leaves room for single-precision rounding against expected values that are
        // themselves written to about seven digits.
        EXPECT_NEAR(F::ft(s.t, s.easeType), s.expected, 2e-6f);
    }
}

TEST(EasingTest, EveryCurveRunsFromZeroToOne) {
    // Walks the types as consecutive numbers, so a type placed after EASE_INOUTQUAD is not covered
    // until this bound moves.
    for (int32_t easeType = F::EASE_NONE; easeType <= F::EASE_INOUTQUAD; ++easeType) {
        SCOPED_TRACE(testing::Message() << "easeType " << easeType);
        EXPECT_NEAR(F::ft(0, easeType), 0, 1e-6f);
        EXPECT_NEAR(F::ft(1, easeType), 1, 1e-6f);
    }
    // The elastic curve is pinned to its ends exactly rather than by rounding.
    EXPECT_EQ(F::ft(0, F::EASE_OUTELASTIC), 0.0f);
    EXPECT_EQ(F::ft(1, F::EASE_OUTELASTIC), 1.0f);
}

TEST(EasingTest, UnknownTypesAreLinearAndNothingIsClamped) {
    // A new easing type that takes the number 17 would have to leave this list.
    for (const int32_t unknown : {17, -1, 1000}) {
        for (const float t : {-0.5f, 0.3f, 1.5f}) {
            // Exact equality holds because the linear fallback hands t back without arithmetic
            // that could round it.
            EXPECT_EQ(F::ft(t, unknown), t) << "easeType " << unknown << " t " << t;
        }
    }
    // Time 2 gives 2^3 = 8; a clamp to 1 would give 1.
    EXPECT_FLOAT_EQ(F::ft(2, F::EASE_INCUBIC), 8);
    EXPECT_GT(F::ft(0.8f, F::EASE_OUTBACK), 1);
}

}  // namespace
}  // namespace tess
