/*
 * Turns a tween's linear progress into an eased share. Evaluate picks one formula per curve and
 * works on its own copy of t, so nothing is kept between calls; the bounce, elastic and flash
 * curves lean on the helpers above it. Progress is not clamped here, so callers keep it within
 * 0..1. EaseFromCode is the checked way from a stored number to an Ease value.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace Engine::Tweening {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

// Four parabolas of the same steepness, each shifted to its own centre and lifted so that
// neighbours meet. For t = 0.5 the second applies: t becomes about -0.04545, and 7.5625 * t * t +
// 0.75 gives 0.765625. At t = 1 the last gives 0.015625 + 0.984375 = 1.
float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Mirrors OutBounce in both time and value, so InBounce(0.5) is 1 - 0.765625 = 0.234375.
float InBounce(float t) {
    return 1 - OutBounce(1 - t);
}

// Amplitude, period and phase shift of the elastic sine. The shift s is chosen so that a * sin(s *
// 2 pi / p) is 1, which makes the wave cancel the offset at the end where it swings widest.
struct Elastic {
    float a, p, s;
    Elastic(float amplitude, float period, float defaultPeriod) {
        p = period > 0 ? period : defaultPeriod;
        // An amplitude below 1 would put 1 / a outside the domain of asin and give NaN, so it is
        // raised to 1, where the shift is a quarter period.
        if (amplitude < 1) {
            a = 1;
            s = p / 4;
        } else {
            a = amplitude;
            s = p / kTwoPi * std::asin(1 / a);
        }
    }
};

float FlashCurve(Ease ease, float t, float overshoot, float period) {
    int n = static_cast<int>(std::lround(overshoot));
    if (n < 1) n = 1;
    float s = t * static_cast<float>(n);
    int seg = static_cast<int>(std::floor(s));
    // At t = 1, s equals n and floor names a segment past the last. Holding seg at n - 1 leaves f
    // at 1, the end of the last segment: 0 for n = 2, 1 for n = 3.
    if (seg >= n) seg = n - 1;
    if (seg < 0) seg = 0;
    float f = s - static_cast<float>(seg);
    switch (ease) {
        case Ease::InFlash:
            f = f * f;
            break;
        case Ease::OutFlash:
            f = 1 - (1 - f) * (1 - f);
            break;
        case Ease::InOutFlash:
            f = f < 0.5f ? 2 * f * f : 1 - 2 * (1 - f) * (1 - f);
            break;
        default:
            break;
    }
    // A blink is a rising segment and the falling one after it; both share its height.
    const int blink = seg / 2;
    // With period 0.5, overshoot 4 and t = 0.625, s is 2.5, so seg is 2, f is 0.5 and blink is 1.
    // The reach is 0.5 and the plain flash gives 0.25.
    float reach = period > 0 && period <= 1 ? std::pow(1 - period, static_cast<float>(blink)) : 1.0f;
    return (seg % 2 == 0) ? f * reach : (1 - f) * reach;
}
}  // namespace

// The range test relies on the enum running without gaps up to InOutFlash; an ease added after it
// has to move this bound.
Ease EaseFromCode(int32_t code) {
    if (code < 0 || code > static_cast<int32_t>(Ease::InOutFlash) || code == 0) return kDefaultEase;
    return static_cast<Ease>(code);
}

// The meaning of o depends on the curve: overshoot for back, amplitude for elastic, segment count
// for flash.
float Evaluate(Ease ease, float t, float o, float period) {
    if (ease == Ease::Unset) ease = kDefaultEase;
    switch (ease) {
        case Ease::Unset:
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            // The condition doubles t in place, so the lines after it see 1..2. For t = 0.75, t
            // becomes 1.5, then 0.5, and the result is 0.875.
            if ((t *= 2) < 1) return 0.5f * t * t;
            t -= 1;
            return -0.5f * (t * (t - 2) - 1);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            t -= 1;
            return t * t * t + 1;
        case Ease::InOutCubic:
            if ((t *= 2) < 1) return 0.5f * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t + 2);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            t -= 1;
            return -(t * t * t * t - 1);
        case Ease::InOutQuart:
            if ((t *= 2) < 1) return 0.5f * t * t * t * t;
            t -= 2;
            return -0.5f * (t * t * t * t - 2);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            t -= 1;
            return t * t * t * t * t + 1;
        case Ease::InOutQuint:
            if ((t *= 2) < 1) return 0.5f * t * t * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t * t * t + 2);
        case Ease::InExpo:
            return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo:
            return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            // The ends are tested before t is doubled, because the powers only come near them:
            // about 0.0005 at 0 and 0.9995 at 1.
            if (t == 0) return 0;
            if (t == 1) return 1;
            if ((t *= 2) < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
            return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
        case Ease::InCirc:
            // A t above 1 would make the root's argument negative and the result NaN.
            return -(std::sqrt(1 - t * t) - 1);
        case Ease::OutCirc:
            t -= 1;
            return std::sqrt(1 - t * t);
        case Ease::InOutCirc:
            if ((t *= 2) < 1) return -0.5f * (std::sqrt(1 - t * t) - 1);
            t -= 2;
            return 0.5f * (std::sqrt(1 - t * t) + 1);
        case Ease::InElastic: {
            if (t == 0 || t == 1) return t;
            Elastic e(o, period, 0.3f);
            t -= 1;
            return -(e.a * std::pow(2.0f, 10 * t) * std::sin((t - e.s) * kTwoPi / e.p));
        }
        case Ease::OutElastic: {
            if (t == 0 || t == 1) return t;
            Elastic e(o, period, 0.3f);
            return e.a * std::pow(2.0f, -10 * t) * std::sin((t - e.s) * kTwoPi / e.p) + 1;
        }
        case Ease::InOutElastic: {
            if (t == 0 || t == 1) return t;
            Elastic e(o, period, 0.45f);
            t = t * 2 - 1;
            // t now runs from -1 to 1: the wave grows up to the middle and decays after it. Both
            // forms give 0.5 at t = 0, so they join there.
            if (t < 0) return -0.5f * (e.a * std::pow(2.0f, 10 * t) * std::sin((t - e.s) * kTwoPi / e.p));
            return e.a * std::pow(2.0f, -10 * t) * std::sin((t - e.s) * kTwoPi / e.p) * 0.5f + 1;
        }
        case Ease::InBack:
            // Dips below 0 before rising: with o = 1.70158, t = 0.5 gives about -0.088.
            return t * t * ((o + 1) * t - o);
        case Ease::OutBack:
            t -= 1;
            return t * t * ((o + 1) * t + o) + 1;
        case Ease::InOutBack: {
            // Each half is drawn at half height, which would shrink the overshoot. The larger
            // factor keeps it near 10% of the change for the default o, as in the one-sided
            // curves.
            float s = o * 1.525f;
            if ((t *= 2) < 1) return 0.5f * (t * t * ((s + 1) * t - s));
            t -= 2;
            return 0.5f * (t * t * ((s + 1) * t + s) + 2);
        }
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return InBounce(t * 2) * 0.5f;
            return OutBounce(t * 2 - 1) * 0.5f + 0.5f;
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash:
            return FlashCurve(ease, t, o, period);
    }
    // Reached by a value that matches no enumerator, which then runs linearly.
    return t;
}

}  // namespace Engine::Tweening
