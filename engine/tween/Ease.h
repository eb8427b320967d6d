#pragma once
// Easing: how a tween's progress (0 at its start, 1 at its end) maps to the share of the change
// applied. The codes are what templates and scripts store:
//    0 unset (the default ease, kDefaultEase)    1 linear
//    2- 4 sine in, out, in-out                  5- 7 quad      8-10 cubic
//   11-13 quart                                14-16 quint    17-19 expo
//   20-22 circ                                 23-25 elastic  26-28 back
//   29-31 bounce                               32 flash, 33 in-flash, 34 out-flash, 35 in-out-flash
// The curves from 2 to 31 are the standard Penner equations. Back uses the overshoot (default
// 1.70158); elastic uses it as the amplitude (below 1 counts as 1) and the period (0 means 0.3,
// or 0.45 for in-out).
//
// Flash curves blink: the progress runs n = max(1, round(overshoot)) segments, rising from 0 to
// 1 on even segments and falling back on odd ones, so an odd n ends at the end value and an
// even n back at the start (the default overshoot rounds to 2: one blink there and back).
// Flash is linear inside each segment, in-flash eases in (quad), out-flash eases out (quad) and
// in-out-flash eases in and out (quad). A period in (0, 1] fades later blinks: blink i
// (segments 2i and 2i + 1) reaches (1 - period)^i of the way. Other periods leave them full.

#include <cstdint>

namespace Engine::Tweening {

enum class Ease : int32_t {
    Unset = 0,
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
    Flash = 32,
    InFlash = 33,
    OutFlash = 34,
    InOutFlash = 35,
};

// The ease of a tween that sets none, and of code 0.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kDefaultOvershoot = 1.70158f;

// Code to ease; codes outside 0..35 give kDefaultEase.
Ease EaseFromCode(int32_t code);

// The eased share at progress t (0..1); Unset evaluates as kDefaultEase.
float Evaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot, float period = 0);

}  // namespace Engine::Tweening
