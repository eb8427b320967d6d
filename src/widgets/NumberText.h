#pragma once
// NumberText: the one rule by which the number widgets (JumpNumber, NumberJump, TmpJump) turn a
// counted value into text, and read a number back from a label.
//
// The value is rounded down to a whole number first, then written as the classic general format
// of the invariant culture with 7 significant digits for single precision and 15 for double:
//   - a whole number below 10^7 (float) or 10^15 (double) in magnitude is plain decimal digits,
//     with a leading '-' when negative: 5 -> "5", -4.5 -> "-5", 0 -> "0" (never "-0");
//   - a larger one is the exponent form: the digits rounded to 7 (15) significant, trailing zeros
//     dropped, then "E+" and at least two exponent digits: 12345678 (float) -> "1.234568E+07",
//     1e7 -> "1E+07", -2.5e9 -> "-2.5E+09";
//   - not a number is "NaN", infinities are "Infinity" and "-Infinity".
// The Write forms fill a caller's buffer and allocate nothing (counting texts call them every
// frame); the buffer holds any result.
//
// ParseNumberText is strict: optional white space around an optional sign, digits with at most
// one '.', and an optional exponent; anything else (empty, "12a", "1,000") fails.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace Quarn::NumberText {

using Buffer = std::array<char, 32>;

std::string_view WriteFloat(float value, Buffer& out);
std::string_view WriteDouble(double value, Buffer& out);
std::string FloatText(float value);
std::string DoubleText(double value);

bool ParseNumberText(std::string_view text, double& value);

}  // namespace Quarn::NumberText
