/*
 * Expands composite format strings into text. AppendFormat walks the string once, copying literal
 * runs to the output and parsing the index, alignment and item format of each placeholder before
 * AppendArg writes the argument; padding is added afterwards, once the length is known. AppendArg
 * chooses the text form by the argument's kind and hands numbers to AppendNumber.
 */
#include "engine/text/Format.h"

#include "engine/text/FormatError.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Utf.h"

namespace Engine::Text {
namespace {

constexpr int kItemLimit = 1000000;  // index and alignment must stay below this

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

[[noreturn]] void Invalid() {
    throw FormatError(FormatError::kInvalidString);
}

}  // namespace

// Output goes straight to the end of `out`, which lets AppendFormat measure the new text from the
// old end. The As... getter must match the kind, because the numbers share one union.
void AppendArg(std::string& out, const FormatArg& arg, std::string_view format) {
    switch (arg.GetKind()) {
        case FormatArg::Kind::Null:
            return;
        case FormatArg::Kind::Bool:
            out += arg.AsBool() ? "True" : "False";
            return;
        case FormatArg::Kind::Int32:
            AppendNumber(out, arg.AsInt32(), format);
            return;
        case FormatArg::Kind::Int64:
            AppendNumber(out, arg.AsInt64(), format);
            return;
        case FormatArg::Kind::UInt32:
            AppendNumber(out, arg.AsUInt32(), format);
            return;
        case FormatArg::Kind::UInt64:
            AppendNumber(out, arg.AsUInt64(), format);
            return;
        case FormatArg::Kind::Float:
            AppendNumber(out, arg.AsFloat(), format);
            return;
        case FormatArg::Kind::Double:
            AppendNumber(out, arg.AsDouble(), format);
            return;
        case FormatArg::Kind::Text:
            out += arg.AsText();
            return;
        case FormatArg::Kind::Object:
            out += arg.AsObject()->ToText(format);
            return;
    }
}

std::string ToText(const FormatArg& arg) {
    std::string out;
    AppendArg(out, arg);
    return out;
}

void AppendFormat(std::string& out, std::string_view format, std::span<const FormatArg> args) {
    const size_t len = format.size();
    size_t pos = 0;
    std::string escapedSpec;  // only used when the item format holds doubled braces
    while (true) {
        // Literal text up to the next placeholder.
        size_t runStart = pos;
        while (pos < len) {
            char ch = format[pos];
            if (ch == '}' || ch == '{') {
                out.append(format.substr(runStart, pos - runStart));
                // A doubled brace is one literal brace: "a{{b" appends "a", then "{", and starts a
                // new run at "b".
                if (pos + 1 < len && format[pos + 1] == ch) {
                    out += ch;
                    pos += 2;
                    runStart = pos;
                    continue;
                }
                // A single closing brace has no placeholder to end here; a single opening one
                // leaves the loop with pos on it.
                if (ch == '}') Invalid();
                break;
            }
            pos++;
        }
        if (pos == len) {
            out.append(format.substr(runStart, pos - runStart));
            return;
        }

        // "{" index
        pos++;
        char ch;
        // The condition also loads ch, which the digit loop below starts from.
        if (pos == len || !IsDigit(ch = format[pos])) Invalid();
        int index = 0;
        do {
            index = index * 10 + (ch - '0');
            // Checked after every digit, so index stays below 1,000,000 before the next
            // multiplication and the int cannot overflow.
            if (index >= kItemLimit) throw FormatError(FormatError::kIndexTooLarge);
            pos++;
            if (pos == len) Invalid();
            ch = format[pos];
        } while (IsDigit(ch));
        if (static_cast<size_t>(index) >= args.size()) throw FormatError(FormatError::kIndexOutOfRange);

        // [, alignment]
        while (pos < len && (ch = format[pos]) == ' ') pos++;
        bool leftJustify = false;
        int width = 0;
        if (ch == ',') {
            pos++;
            while (pos < len && format[pos] == ' ') pos++;
            if (pos == len) Invalid();
            ch = format[pos];
            if (ch == '-') {
                leftJustify = true;
                pos++;
                if (pos == len) Invalid();
                ch = format[pos];
            }
            if (!IsDigit(ch)) Invalid();
            do {
                width = width * 10 + (ch - '0');
                if (width >= kItemLimit) throw FormatError(FormatError::kAlignmentTooLarge);
                pos++;
                if (pos == len) Invalid();
                ch = format[pos];
            } while (IsDigit(ch));
        }
        while (pos < len && (ch = format[pos]) == ' ') pos++;

        // [: format]
        std::string_view spec;
        if (ch == ':') {
            pos++;
            size_t specStart = pos;
            bool escaped = false;
            while (true) {
                if (pos == len) Invalid();
                ch = format[pos];
                if (ch == '{' || ch == '}') {
                    // Pairs are taken from the left, before a closing brace is considered:
                    // "{0:F2}}}" reads "}}" as a literal brace and the last one as the end, so the
                    // item format is "F2}".
                    if (pos + 1 < len && format[pos + 1] == ch) {
                        // The first pair switches from a view of the input to a copy, starting
                        // with the text read so far; from then on each character is added to the
                        // copy.
                        if (!escaped) escapedSpec.assign(format.substr(specStart, pos - specStart));
                        escaped = true;
                        escapedSpec += ch;
                        pos += 2;
                        continue;
                    }
                    if (ch == '{') Invalid();
                    break;  // the closing brace
                }
                if (escaped) escapedSpec += ch;
                pos++;
            }
            // The view may point into escapedSpec, which is declared outside the loop and is not
            // changed until the next placeholder is parsed.
            spec = escaped ? std::string_view(escapedSpec) : format.substr(specStart, pos - specStart);
        }
        if (ch != '}') Invalid();
        pos++;

        // Marks where this argument begins, so that measuring and left padding leave the earlier
        // output alone.
        const size_t start = out.size();
        AppendArg(out, args[static_cast<size_t>(index)], spec);
        if (width > 0) {
            // The width counts UTF-16 units, not bytes: "é" is two bytes in UTF-8 but one unit, so
            // a width of 3 adds two spaces.
            size_t shown = Utf16Length(std::string_view(out).substr(start));
            if (shown < static_cast<size_t>(width)) {
                size_t pad = static_cast<size_t>(width) - shown;
                if (leftJustify)
                    out.append(pad, ' ');
                else
                    out.insert(start, pad, ' ');
            }
        }
    }
}

std::string Format(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    AppendFormat(out, format, args);
    return out;
}

}  // namespace Engine::Text
