/*
 * Checks curve values between keys, beyond both ends, at NaN and without keys.
 */
#include "engine/core/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>

using Engine::AnimationCurve;

TEST(AnimationCurve, EvaluatesHermiteSegmentsAndHoldsTheEnds) {
    // Zero tangents ease in and out: at 0.25 the weight is 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    const AnimationCurve flat({{0, 1}, {1, 0.5f}});  // zero tangents
    const AnimationCurve line = AnimationCurve::Linear(0, 1, 1, 0.5f);
    struct Case {
        const AnimationCurve* curve;
        float t, expected;
    } cases[] = {
        {&flat, 0.5f, 0.75f},   {&flat, 0.25f, 1 - 0.5f * 0.15625f},  // smoothstep
        {&line, 0.25f, 0.875f}, {&line, 0.9f, 0.55f},
        {&line, -3, 1},         {&line, 7, 0.5f},
        {&line, NAN, 1},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-5f) << c.t;
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0);

    AnimationCurve added;
    added.AddKey({2, 4});
    added.AddKey({0, 0});
    // Half way between 0 and 4, although the later key was added first.
    EXPECT_FLOAT_EQ(added.Evaluate(1), 2);
}
