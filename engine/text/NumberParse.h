#pragma once
// Number parsing under the invariant culture: the one implementation every part of the host uses to
// read numbers from text (content, server replies, saved values, script arguments).
//
// The rules are those of the mobile runtime's base library (TryParse with the invariant culture):
//   - white space (U+0009..U+000D, U+0020) may stand before and after the number, and any number of
//     NUL characters may follow it;
//   - one leading sign, "+" or "-", directly before the digits;
//   - ASCII digits only; no hexadecimal, no currency, no parentheses.
// Integers (the integer style) take nothing else: "1,000" and "1.0" fail, and a value outside the
// type's range fails. Floats (the float style with thousands) also take a decimal point, an
// exponent ("e" or "E", optional sign, digits) and "," group separators after the first digit of
// the integer part ("1,0,0" reads 100, "1," reads 1, ",1" fails). A float beyond the type's range
// fails; one too small for it reads 0. A zero double is always +0. When the number does not parse,
// the text trimmed of Unicode white space is compared with "NaN", "Infinity" and "-Infinity"
// exactly ("nan" and "+Infinity" fail).
//
// Every function returns false and sets `result` to 0 when the text is not a number. The decimal
// conversion itself is std::from_chars (correctly rounded); a float is read as a double and then
// narrowed, as the reference does. No locale, no allocation.

#include <cstdint>
#include <string_view>

namespace Engine::Text {

bool TryParseInt32(std::string_view text, int32_t& result);
bool TryParseInt64(std::string_view text, int64_t& result);
bool TryParseUInt32(std::string_view text, uint32_t& result);  // "-0" reads 0; "-1" fails
bool TryParseUInt64(std::string_view text, uint64_t& result);
bool TryParseDouble(std::string_view text, double& result);
bool TryParseSingle(std::string_view text, float& result);

// The runtime's white space (Char.IsWhiteSpace): U+0009..U+000D, U+0020, U+0085, U+00A0, U+1680,
// U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000. Trimming and blank tests use it.
bool IsWhiteSpace(char32_t c);

}  // namespace Engine::Text
