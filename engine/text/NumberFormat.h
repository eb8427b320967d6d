#pragma once
// Number formatting under the invariant culture: the one implementation behind every number the
// host turns into text (composite formatting, localised texts, the string toolkit, script values).
//
// The rules are those of the mobile runtime's base library (ToString(format) with the invariant
// culture), never the C locale or printf:
//   - Default form (empty format, "G"): integers in plain decimal; a double rounded to 15
//     significant digits and a float to 7, shown in general form, so 0.1 + 0.2 gives "0.3", 3.0 gives
//     "3", 1e15 gives "1E+15" and 0.00001 gives "1E-05". Negative zero shows as "0".
//   - Before any other format is applied a double is rounded to 15 significant digits (a float to
//     7), half away from zero on its exact decimal expansion: 0.125 "F2" gives "0.13", 1.005 "F2"
//     gives "1.01". G16/G17 and E15 and above use 17 digits (9 for a float).
//   - Standard formats, a letter and an optional precision 0..99: C (currency "¤", negative in
//     parentheses), D (integers only: minimum digits), E (exponent of at least 3 digits,
//     "1.250000E+000"), F, G, N (group separators ","), P (times 100, " %"), R (doubles and floats:
//     15 digits, or 17 when those do not read back as the same value; 7 or 9 for floats), X
//     (integers only: two's complement hexadecimal, lower case for "x"). Any other single letter
//     with an optional precision is an error.
//     R reads its 15 digits back with a correctly rounded reader, so its text always reads back as
//     the value. The base library's own check is not correctly rounded and keeps 15 digits for a few
//     doubles whose text then reads as a neighbour; there we give the 17 digits.
//   - Anything else is a custom pattern: "0" digit or zero, "#" digit if any, "." decimal point, ","
//     group separator (or, right before the point, divide by 1000), "%" times 100, "‰" times 1000,
//     "E0"/"E+0"/"E-0" exponent, 'quoted' and "quoted" literals, "\" escapes one character, ";"
//     separates the positive, negative and zero sections. Other characters are copied.
//   - NaN is "NaN", infinities "Infinity" and "-Infinity", whatever the format.
//
// Errors throw FormatError: a letter format that does not apply to the value
// (FormatError::kBadFormatSpecifier) and, on purpose unlike the base library, a precision above 99
// (FormatError::kPrecisionTooLarge), so content cannot ask for unbounded output.
//
// The Append forms write to the end of `out` and allocate nothing beyond its growth.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::Text {

void AppendNumber(std::string& out, int32_t value, std::string_view format = {});
void AppendNumber(std::string& out, int64_t value, std::string_view format = {});
void AppendNumber(std::string& out, uint32_t value, std::string_view format = {});
void AppendNumber(std::string& out, uint64_t value, std::string_view format = {});
void AppendNumber(std::string& out, float value, std::string_view format = {});
void AppendNumber(std::string& out, double value, std::string_view format = {});

// ToString(format) of the value, e.g. FormatNumber(2.5, "F2") == "2.50".
template <class T>
std::string FormatNumber(T value, std::string_view format) {
    std::string out;
    AppendNumber(out, value, format);
    return out;
}

// The default text form: ToText(3.0) == "3", ToText(0.1f) == "0.1", ToText(true) == "True".
inline std::string ToText(int32_t value) {
    return FormatNumber(value, {});
}
inline std::string ToText(int64_t value) {
    return FormatNumber(value, {});
}
inline std::string ToText(uint32_t value) {
    return FormatNumber(value, {});
}
inline std::string ToText(uint64_t value) {
    return FormatNumber(value, {});
}
inline std::string ToText(float value) {
    return FormatNumber(value, {});
}
inline std::string ToText(double value) {
    return FormatNumber(value, {});
}
inline std::string ToText(bool value) {
    return value ? "True" : "False";
}

// Other integer types (short, long long, ...) format as their 64-bit counterpart.
template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char>) std::string ToText(T value) {
    if constexpr (std::is_signed_v<T>)
        return ToText(static_cast<int64_t>(value));
    else
        return ToText(static_cast<uint64_t>(value));
}

}  // namespace Engine::Text
