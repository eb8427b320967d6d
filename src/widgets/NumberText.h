#pragma once
// NumberText: the one rule by which the number widgets (JumpNumber, NumberJump, TmpJump) turn a
// counted value into text, and read a number back from a label.
//
// The value is rounded down to a whole number, then written in the invariant culture's default
// form (engine/text/NumberFormat.h) as a float (JumpNumber, TmpJump) or a double (NumberJump):
//   - below 10^7 (float) or 10^15 (double) in magnitude: plain decimal digits, '-' in front when
//     negative: 5.9 -> "5", -4.5 -> "-5", -0.25 -> "-1", 0 -> "0";
//   - from there on the exponent form of 7 (15) significant digits: 12345678 as a float ->
//     "1.234568E+07", 1e7 -> "1E+07" (as a double, 12345678 stays "12345678");
//   - NaN is "NaN", infinities are "Infinity" and "-Infinity".
// The Append forms write to the end of a caller's string and allocate nothing beyond its growth,
// so a counter that keeps its string formats every frame without allocating.
//
// ReadNumberText reads a label's number under the invariant culture's rules
// (engine/text/NumberParse.h); a text that is not a finite number fails.

#include <string>
#include <string_view>

namespace Quarn::NumberText {

void AppendFloat(std::string& out, float value);
void AppendDouble(std::string& out, double value);
std::string FloatText(float value);
std::string DoubleText(double value);

bool ReadNumberText(std::string_view text, double& value);

}  // namespace Quarn::NumberText
