/*
 * Expands placeholders in a format text, with a quick route for simple cases and a general parser
 * for the rest. Format first tries FormatOnStack, which gives up on whatever it can't handle; the
 * whole text is then formatted again from the start by AppendFormat, the place where malformed
 * formats raise their errors. AppendFormat reads one placeholder at a time and hands its argument
 * and format to AppendArg, which picks the text form by the argument's kind. The general route
 * shares one scratch string per thread, guarded by a flag because an object's ToText may call
 * Format again.
 */
#include "engine/text/Format.h"

#include <cstring>

#include "engine/text/Decimal.h"
#include "engine/text/FormatError.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Utf.h"

namespace Engine::Text {
namespace {

// Tested after each digit, so the int accumulators can't overflow: the largest value ever computed
// is 999999 * 10 + 9.
constexpr int kItemLimit = 1000000;    // index and alignment must stay below this
constexpr size_t kKeptScratch = 4096;  // Format keeps a scratch up to this size between calls

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

[[noreturn]] void Invalid() {
    throw FormatError(FormatError::kInvalidString);
}

template <class T>
void AppendDecimal(std::string& out, T value) {
    char digits[kMaxDecimal64];
    // WriteInteger returns the end of the digits and writes no terminator, so the text is appended
    // as a pointer range.
    out.append(digits, WriteInteger(digits, value));
}

}  // namespace

void AppendArg(std::string& out, const FormatArg& arg, std::string_view format) {
    // Integers in their default form are plain decimal: written here without reading a format.
    if (format.empty()) {
        switch (arg.GetKind()) {
            case FormatArg::Kind::Int32:
                return AppendDecimal(out, arg.AsInt32());
            case FormatArg::Kind::Int64:
                return AppendDecimal(out, arg.AsInt64());
            case FormatArg::Kind::UInt32:
                return AppendDecimal(out, arg.AsUInt32());
            case FormatArg::Kind::UInt64:
                return AppendDecimal(out, arg.AsUInt64());
            // Other kinds, null and floats among them, go on to the second switch with the empty
            // format.
            default:
                break;
        }
    }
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
    // Declared outside the loop so its capacity is reused by later items. A spec may point into
    // it, which holds because AppendArg uses the spec before the next item can overwrite it.
    std::string escapedSpec;  // only used when the item format holds doubled braces
    while (true) {
        // Literal text up to the next placeholder.
        size_t runStart = pos;
        while (pos < len) {
            char ch = format[pos];
            if (ch == '}' || ch == '{') {
                out.append(format.substr(runStart, pos - runStart));
                // For "a{{b" the run "a" is already written; one brace is added and the next run
                // starts at "b".
                if (pos + 1 < len && format[pos + 1] == ch) {
                    out += ch;
                    pos += 2;
                    runStart = pos;
                    continue;
                }
                // A single "}" has nothing to close here. A single "{" leaves the loop with pos on
                // the brace and the text before it already written.
                if (ch == '}') Invalid();
                break;
            }
            pos++;
        }
        // Reached only when the text ran out, since a break for "{" leaves pos below len.
        if (pos == len) {
            out.append(format.substr(runStart, pos - runStart));
            return;
        }

        // "{" index
        pos++;
        char ch;
        if (pos == len || !IsDigit(ch = format[pos])) Invalid();
        int index = 0;
        do {
            index = index * 10 + (ch - '0');
            if (index >= kItemLimit) throw FormatError(FormatError::kIndexTooLarge);
            pos++;
            if (pos == len) Invalid();
            ch = format[pos];
        } while (IsDigit(ch));
        // Checked before the rest of the item is read, so "{5,x}" with one argument reports the
        // index and not the bad alignment.
        if (static_cast<size_t>(index) >= args.size()) throw FormatError(FormatError::kIndexOutOfRange);

        // [, alignment]
        while (pos < len && (ch = format[pos]) == ' ') pos++;
        bool leftJustify = false;
        int width = 0;
        // If the text ended within the spaces, ch is still a space: it matches neither "," nor ":"
        // and fails at the closing brace test.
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
                    if (pos + 1 < len && format[pos + 1] == ch) {
                        // The first doubled brace switches from a view to a copy: "{0:a{{b}"
                        // copies "a", adds "{", then collects "b" to give "a{b". Pairs are matched
                        // before a closing brace, so "{0:a}}" reads as an escaped brace with no
                        // end and is an error.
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
            spec = escaped ? std::string_view(escapedSpec) : format.substr(specStart, pos - specStart);
        }
        if (ch != '}') Invalid();
        pos++;

        // Marks where this item begins, so that only its own text is measured and padded.
        const size_t start = out.size();
        AppendArg(out, args[static_cast<size_t>(index)], spec);
        if (width > 0) {
            size_t shown = Utf16Length(std::string_view(out).substr(start));
            // Text longer than the width is never cut. With "{0,5}" and 42, shown is 2 and three
            // spaces go in at start, ahead of the digits.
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

namespace {

constexpr size_t kRoom = 256;

// The common form, "{0}" placeholders of integers, texts and booleans, written into a buffer on the
// stack. False when the format or an argument needs more (the general form then formats it, and
// raises its errors).

bool FormatOnStack(std::string_view format, std::span<const FormatArg> args, char (&buf)[kRoom], size_t& n) {
    // After a false return, buf and n may hold a partial result, which the caller must ignore.
    n = 0;
    const size_t len = format.size();
    for (size_t pos = 0; pos < len;) {
        const char ch = format[pos];
        if (ch != '{' && ch != '}') {
            if (n == kRoom) return false;
            buf[n++] = ch;
            ++pos;
            continue;
        }
        if (pos + 1 < len && format[pos + 1] == ch) {  // "{{" or "}}"
            if (n == kRoom) return false;
            buf[n++] = ch;
            pos += 2;
            continue;
        }
        if (ch == '}') return false;
        size_t k = pos + 1;
        size_t index = 0;
        // Reads at most six digits, so index stays below kItemLimit. A seventh digit fails the "}"
        // test below and leaves the decision to the general form, which accepts "{0000000}" but
        // rejects "{1000000}".
        while (k < len && k - pos <= 6 && IsDigit(format[k]))
            index = index * 10 + static_cast<size_t>(format[k++] - '0');
        // Spaces, an alignment or a format after the index also end up here.
        if (k == pos + 1 || k >= len || format[k] != '}' || index >= args.size()) return false;
        pos = k + 1;
        const FormatArg& arg = args[index];
        // Digits go straight into the buffer, when it has room for the longest.
        const auto digits = [&](auto value) {
            // Asks for the longest case whatever the value: with n at 237 only 19 bytes remain, so
            // even a one-digit number is refused.
            if (kRoom - n < kMaxDecimal64) return false;
            n = static_cast<size_t>(WriteInteger(buf + n, value) - buf);
            return true;
        };
        std::string_view text;
        switch (arg.GetKind()) {
            case FormatArg::Kind::Null:
                // Continues the outer loop; pos was already moved past the placeholder.
                continue;
            case FormatArg::Kind::Bool:
                text = arg.AsBool() ? std::string_view("True") : std::string_view("False");
                break;
            case FormatArg::Kind::Int32:
                if (!digits(arg.AsInt32())) return false;
                continue;
            case FormatArg::Kind::Int64:
                if (!digits(arg.AsInt64())) return false;
                continue;
            case FormatArg::Kind::UInt32:
                if (!digits(arg.AsUInt32())) return false;
                continue;
            case FormatArg::Kind::UInt64:
                if (!digits(arg.AsUInt64())) return false;
                continue;
            case FormatArg::Kind::Text:
                text = arg.AsText();
                break;
            default:
                return false;
        }
        // An empty view may have a null data pointer, which memcpy must not be given even for zero
        // bytes.
        if (text.empty()) continue;
        // Written as a subtraction because n never exceeds kRoom, so it can't wrap around.
        if (text.size() > kRoom - n) return false;
        std::memcpy(buf + n, text.data(), text.size());
        n += text.size();
    }
    return true;
}

}  // namespace

std::string Format(std::string_view format, std::span<const FormatArg> args) {
    char buf[kRoom];
    size_t n;
    if (FormatOnStack(format, args, buf, n)) return std::string(buf, n);
    // The text is written into a scratch of this thread, kept between calls, and the result made
    // from it at its final size: one allocation, none for a text that fits the short-string
    // buffer. An object formatting itself through Format meanwhile writes into a scratch of its own.
    struct Scratch {
        std::string text;
        bool inUse = false;
    };
    thread_local Scratch scratch;
    // Reached when an argument's ToText calls Format during the outer call; clearing the shared
    // text here would destroy what the outer call has written so far.
    if (scratch.inUse) {
        std::string out;
        AppendFormat(out, format, args);
        return out;
    }
    // Releases the scratch on every exit, including a FormatError thrown midway. Otherwise inUse
    // would stay set and later calls on this thread would lose the reuse.
    struct Hold {
        Scratch& s;
        explicit Hold(Scratch& held) : s(held) {
            s.inUse = true;
            s.text.clear();
        }
        ~Hold() {
            s.inUse = false;
            // Swapping with an empty temporary gives the memory back, whereas clear() may keep the
            // capacity.
            if (s.text.capacity() > kKeptScratch) std::string().swap(s.text);  // a huge text is not kept
        }
    } hold(scratch);
    AppendFormat(scratch.text, format, args);
    // Copied, not moved, so the scratch keeps its capacity. The result is built before hold is
    // destroyed and the text possibly dropped.
    return std::string(scratch.text);
}

}  // namespace Engine::Text
