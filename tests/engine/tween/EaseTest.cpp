/*
 * Evaluates easing curves at chosen points and compares them with worked values within 1e-5, then
 * checks the endpoints of the curves by code and the mapping from numeric codes to eases.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

using namespace Engine::Tweening;

TEST(Ease, CurvesAtAFewPoints) {
    struct Case {
        Ease ease;
        float t, want;
        // Its meaning depends on the curve: the elastic rows read it as the amplitude, the flash
        // rows as the number of segments.
        float overshoot = kDefaultOvershoot;
        // Left at 0, the elastic row below still works out as a period of 0.3.
        float period = 0;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InExpo, 0, 0},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 1, 1},
        {Ease::InOutCirc, 0.5f, 0.5f},
        {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::InElastic, 0, 0},
        {Ease::OutElastic, 1, 1},
        {Ease::OutElastic, 0.15f, 1.3535534f, 1},  // amplitude 1, period 0.3: 2^-1.5 * sin(pi / 2) + 1
        {Ease::Unset, 0.5f, 0.75f},                // the default ease, OutQuad
        // Flash: overshoot rounds to the number of segments.
        {Ease::Flash, 0.25f, 0.5f},  // default 1.70158 -> 2 segments: up, then down
        {Ease::Flash, 0.5f, 1},
        {Ease::Flash, 1, 0},
        {Ease::Flash, 1, 1, 3},
        {Ease::InFlash, 0.5f, 0.25f, 1},
        {Ease::OutFlash, 0.5f, 0.75f, 1},
        {Ease::InOutFlash, 0.25f, 0.125f, 1},
        {Ease::Flash, 0.625f, 0.25f, 4, 0.5f},  // the second blink reaches half way; half of its rise
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t, c.overshoot, c.period), c.want, 1e-5f)
            << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(Ease, EveryCurveRunsFromZeroToOneAndCodesMapToEases) {
    // The loop stops at 31 because flash curves break the rule: with the default overshoot Flash
    // has two segments and is back at 0 when t is 1.
    for (int code = 1; code <= 31; ++code) {
        Ease e = EaseFromCode(code);
        EXPECT_EQ(static_cast<int>(e), code);
        EXPECT_NEAR(Evaluate(e, 0), 0, 1e-5f) << code;
        EXPECT_NEAR(Evaluate(e, 1), 1, 1e-5f) << code;
    }
    // 0 and 36 lie just outside the codes accepted here; such a value becomes the default ease
    // rather than an enumerator that does not exist.
    for (int code : {0, -1, 36, 1000}) EXPECT_EQ(EaseFromCode(code), kDefaultEase) << code;
    EXPECT_EQ(EaseFromCode(35), Ease::InOutFlash);
}
