#pragma once
// Composite formatting under the invariant culture, as localised texts and host messages use it:
// "{index[,alignment][:format]}" placeholders, "{{" and "}}" for literal braces.
//
//   Format("Lv.{0}", 3)                 -> "Lv.3"
//   Format("{0,6:F2}|{1,-4}|", 2.5, "a") -> "  2.50|a   |"
//
// Each placeholder is replaced by its argument's text form:
//   - numbers by their format (see NumberFormat.h; empty means the default form "G");
//   - a text as it is, a boolean as "True"/"False", null as "" (the format is ignored for these);
//   - an ITextFormattable by its ToText(format).
// A positive alignment pads on the left with spaces up to that many UTF-16 units, a negative one
// pads on the right. Spaces may stand after the index and around the alignment ("{0 , -3 :F1}").
//
// Errors throw FormatError: an unpaired brace or a malformed placeholder (kInvalidString), an index
// not smaller than the number of arguments (kIndexOutOfRange), a format that does not apply to the
// value (kBadFormatSpecifier). On purpose unlike the base library, an index or alignment of
// 1,000,000 or more (kIndexTooLarge, kAlignmentTooLarge) and a precision above 99 are errors, so
// content cannot make a format allocate without bound.

#include <concepts>
#include <span>
#include <string>
#include <string_view>

#include "engine/text/FormatArg.h"

namespace Engine::Text {

// Appends the formatted text to `out`. If it throws, `out` may hold part of the text.
void AppendFormat(std::string& out, std::string_view format, std::span<const FormatArg> args);

// Allocates only the result (nothing for a text within the short-string size): bare placeholders
// of integers, texts and booleans are written on the stack, anything else through a scratch of
// the calling thread that is kept between calls.
std::string Format(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
requires(std::constructible_from<FormatArg, const Args&>&&...) std::string
    Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return Format(format, std::span<const FormatArg>());
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return Format(format, std::span<const FormatArg>(list));
    }
}

// Appends one argument's text form under `format` (what a placeholder without alignment gives).
void AppendArg(std::string& out, const FormatArg& arg, std::string_view format = {});

// The default text form of an argument ("" for null).
std::string ToText(const FormatArg& arg);

}  // namespace Engine::Text
