/*
 * Formats, replaces, searches and inserts text inside a StringBuilder, counting positions in
 * UTF-16 units. A general format call first tries FormatDirect, which writes a cached split of the
 * format and the arguments straight into the builder's bytes; when that gives up, FormatWritten
 * puts the argument texts in shared slots and places them in one pass or, failing that, one
 * argument after another. Replacing works on UTF-8 bytes unless a lone surrogate is involved, then
 * on units. Scratch strings, slots and the format cache are static and reused between calls, so
 * calls that use them must not overlap.
 */
#include "src/base/strings/StringBuilderExtension.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include <fmt/format.h>

#include "engine/core/MainThread.h"
#include "engine/text/Utf.h"
#include "src/base/ArgumentException.h"
#include "src/base/stream/StreamExceptions.h"
#include "src/base/strings/StringBuilderWriter.h"
#include "src/base/strings/StringHelper.h"
#include "src/base/strings/Utf16Temp.h"

// Entry j must be the token for argument j, as callers index the table by argument number.
// Placeholder builds "{18}" and up.
const std::array<std::u16string_view, 18> StringBuilderExtension::ParamNumArray = {
    u"{0}", u"{1}",  u"{2}",  u"{3}",  u"{4}",  u"{5}",  u"{6}",  u"{7}",  u"{8}",
    u"{9}", u"{10}", u"{11}", u"{12}", u"{13}", u"{14}", u"{15}", u"{16}", u"{17}"};

// Holds the result of FormatInOnePass until it is copied into the builder; replaceScratch does the
// same for ReplaceUnits.
std::u16string StringBuilderExtension::formatScratch;
std::u16string StringBuilderExtension::replaceScratch;
// Slot 0 takes the output of ReplaceBytes while slots 1 and 2 may hold its search and replacement
// text, so the three must stay apart. Slot 1 also serves InsertBytes for a copy of the builder's
// own bytes.
std::string StringBuilderExtension::byteScratch[3];
// A cache with one possible entry per format: a format that lands on an occupied entry overwrites
// it.
std::array<StringBuilderExtension::ParsedFormat, 64> StringBuilderExtension::parsedFormats;
// The scratch of InsertUnits: it starts at 256 units and only grows.
std::vector<char16_t> StringBuilderExtension::bufferCharArray(256);

namespace {

[[noreturn]] void OutOfRange(const std::string& message) {
    throw Quarn::ArgumentOutOfRangeException(message);
}

// A start equal to the length is accepted: it names the empty tail.
void CheckStart(int32_t startIndex, int32_t length, const char* what) {
    if (startIndex < 0 || startIndex > length)
        OutOfRange(fmt::format("StringBuilderExtension.{}: start {} lies outside a text of {} units", what, startIndex,
                               length));
}

void CheckWindow(int32_t startIndex, int32_t count, int32_t length, const char* what) {
    // Comparing count with length - startIndex avoids the overflow that startIndex + count could
    // cause. With length 10, start 3 and count 2147483647, the test is 2147483647 > 7 and the
    // window is refused.
    if (startIndex < 0 || count < 0 || startIndex > length || count > length - startIndex)
        OutOfRange(fmt::format("StringBuilderExtension.{}: window {}+{} lies outside a text of {} units", what,
                               startIndex, count, length));
}

// Simple lower-case mapping of Latin (ASCII, Latin-1, Extended-A), Greek, Cyrillic and full-width
// Latin, for a C library without a UTF-8 locale.
char16_t ToLowerUnitFallback(char16_t c) {
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
    // U+00D7 is the multiplication sign, which sits among the capitals and has no lower case.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 32);
    if (c >= 0x100 && c <= 0x17F) {
        // U+0130 is even, so the pair rule below would turn it into U+0131, the dotless i.
        if (c == 0x130) return u'i';
        // The lower case of this letter lies back in Latin-1, outside the pairs of this block.
        if (c == 0x178) return 0xFF;
        // Capital and small letters alternate here, but which parity is the capital changes along
        // the block: 0x100 goes to 0x101, while 0x139 goes to 0x13A. 0x138, 0x149 and 0x17F fall
        // in neither range and stay as they are.
        const bool evenUpper = (c <= 0x137) || (c >= 0x14A && c <= 0x177);
        const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if ((evenUpper && c % 2 == 0) || (oddUpper && c % 2 == 1)) return static_cast<char16_t>(c + 1);
        return c;
    }
    // 0x3A2 is an unassigned gap in the Greek capitals.
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return static_cast<char16_t>(c + 32);
    // The accented Greek capitals do not share the offset of 32, so they are mapped in small
    // groups: 0x388 + 37 gives 0x3AD, and 0x38E + 63 gives 0x3CD.
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return static_cast<char16_t>(c + 37);
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return static_cast<char16_t>(c + 63);
    if (c >= 0x410 && c <= 0x42F) return static_cast<char16_t>(c + 32);
    // This row of Cyrillic capitals lies 80 below its small letters, not 32: 0x400 goes to 0x450.
    if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 80);
    if (((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF)) && c % 2 == 0) return static_cast<char16_t>(c + 1);
    if (c >= 0xFF21 && c <= 0xFF3A) return static_cast<char16_t>(c + 32);
    return c;
}

// The C library's Unicode case tables (the built-in UTF-8 locale), or null when it has none.
locale_t UnicodeLocale() {
    // Made once, on the first call, and kept for the life of the process. A failure is kept too:
    // if neither locale can be opened, the null stays and ToLowerUnit uses the fallback table from
    // then on.
    static const locale_t locale = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
        return l ? l : newlocale(LC_CTYPE_MASK, "en_US.UTF-8", locale_t{});
    }();
    return locale;
}

// Simple lower-case mapping of one UTF-16 unit: every cased letter of the basic plane that the C
// library knows. Surrogate halves have no case.
char16_t ToLowerUnit(char16_t c) {
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
    if (c >= 0xD800 && c <= 0xDFFF) return c;
    if (locale_t l = UnicodeLocale()) {
        const wint_t lower = towlower_l(static_cast<wint_t>(c), l);
        // A mapping beyond 0xFFFF would not fit one unit, so the unit is then left unchanged.
        return lower <= 0xFFFF ? static_cast<char16_t>(lower) : c;
    }
    return ToLowerUnitFallback(c);
}

// The caller must make sure that value fits in text from `at` on: the case-blind loop reads
// text[at + i] without a check of its own.
bool SameAt(std::u16string_view text, size_t at, std::u16string_view value, bool ignoreCase) {
    if (!ignoreCase) return text.compare(at, value.size(), value) == 0;
    for (size_t i = 0; i < value.size(); ++i)
        if (ToLowerUnit(text[at + i]) != ToLowerUnit(value[i])) return false;
    return true;
}

// A double argument is truncated toward zero to an int; out of range saturates, NaN gives 0.
int32_t TruncateToInt(double d) {
    // NaN compares false with both limits below, so it needs its own test. All three tests come
    // before the cast because converting a double that does not fit an int is undefined behaviour.
    if (std::isnan(d)) return 0;
    if (d >= 2147483647.0) return INT32_MAX;
    if (d <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(d);
}

// An argument's text; false, writing nothing, when it holds a brace.
bool PutText(StringBuilderWriter& out, std::string_view text) {
    bool ascii = true;
    for (char c : text) {
        // Looking at single bytes is enough, since the bytes of a multi-byte UTF-8 sequence are
        // all 0x80 or above and cannot look like a brace. The whole text is scanned before the
        // first Put, which is what lets false mean that nothing was written.
        if (c == '{' || c == '}') return false;
        ascii &= static_cast<unsigned char>(c) < 0x80;
    }
    if (ascii) {
        out.Put(text.data(), text.size(), static_cast<int32_t>(text.size()));
    } else if (Engine::Text::IsWellFormedUtf8(text)) {
        out.Put(text.data(), text.size(), static_cast<int32_t>(Engine::Text::Utf16Length(text)));
    } else {  // ill-formed bytes read as U+FFFD, as the builder appends them
        const std::string clean = Engine::Text::SanitizeUtf8(text);
        out.Put(clean.data(), clean.size(), static_cast<int32_t>(Engine::Text::Utf16Length(clean)));
    }
    return true;
}

// Formats are short: compared in place, without a library call.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    size_t i = 0;
    for (; i + 8 <= a.size(); i += 8) {
        uint64_t x, y;
        // The copy into a local avoids an unaligned 8-byte read, as a string may start at any
        // address.
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (x != y) return false;
    }
    for (; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Whether the units hold a surrogate without its partner.
bool HasLoneSurrogate(std::u16string_view u) {
    for (size_t i = 0; i < u.size(); ++i) {
        if (u[i] < 0xD800 || u[i] > 0xDFFF) continue;
        // Complete pairs are skipped whole below, so a low half met here has no high half before
        // it. D83D DE00 passes; DE00 D83D returns true at its first unit.
        if (u[i] >= 0xDC00 || i + 1 == u.size() || u[i + 1] < 0xDC00 || u[i + 1] > 0xDFFF) return true;
        ++i;
    }
    return false;
}

// UTF-16 units of well-formed UTF-8.
int32_t UnitsOf(std::string_view utf8) {
    return Utf16Temp::IsAscii(utf8) ? static_cast<int32_t>(utf8.size())
                                    : static_cast<int32_t>(Engine::Text::Utf16Length(utf8));
}

bool IsWellFormed(std::string_view utf8) {
    return Utf16Temp::IsAscii(utf8) || Engine::Text::IsWellFormedUtf8(utf8);
}

// "{j}" for an argument position past the table, built on the spot.
std::u16string_view Placeholder(size_t j, char16_t (&buf)[16]) {
    // The result points into the table or into buf, so buf must outlive its use.
    if (j < StringBuilderExtension::ParamNumArray.size()) return StringBuilderExtension::ParamNumArray[j];
    char digits[12];
    const auto end = fmt::format_to(digits, "{}", j);
    size_t n = 0;
    buf[n++] = u'{';
    for (char* p = digits; p != end; ++p) buf[n++] = static_cast<char16_t>(*p);
    buf[n++] = u'}';
    return {buf, n};
}

}  // namespace

// Replaces oldValue within the window of count units from startIndex; a negative count means up to
// the end of the text. Callers check the range beforehand.
void StringBuilderExtension::ReplaceUnits(StringBuilder& sb, std::u16string_view oldValue, std::u16string_view newValue,
                                          int32_t startIndex, int32_t count) {
    // An empty search text would be found at the same position again and again, and the loops
    // below would not move on.
    if (sb.Length() == 0 || oldValue.empty() || count == 0) return;
    // The byte route needs all three texts free of lone surrogates. A lone half as search text
    // must match inside a stored pair, where its own 3-byte form does not occur, and halves that
    // become neighbours must be joined, which an unchecked append of bytes does not do.
    if (!sb.HasLoneSurrogate() && !HasLoneSurrogate(oldValue) && !HasLoneSurrogate(newValue)) {
        // Copied out first: either may be the builder's own units.
        std::string& oldBytes = byteScratch[1];
        std::string& newBytes = byteScratch[2];
        oldBytes.clear();
        newBytes.clear();
        Utf16Temp::AppendUtf8(oldBytes, oldValue);
        Utf16Temp::AppendUtf8(newBytes, newValue);
        ReplaceBytes(sb, oldBytes, static_cast<int32_t>(oldValue.size()), newBytes,
                     static_cast<int32_t>(newValue.size()), startIndex, count);
        return;
    }
    // With lone surrogates about, on the units (a lone half may join a neighbour into a pair once
    // the text is written back). The same rules as on the bytes.
    const std::u16string_view text = sb.Chars();
    // Summed in 64 bits, so a large count cannot overflow.
    const int64_t windowEnd = count < 0 ? INT64_MAX : int64_t{startIndex} + count;
    const auto shiftBy = static_cast<int64_t>(newValue.size()) - static_cast<int64_t>(oldValue.size());
    std::u16string& out = replaceScratch;
    out.clear();
    int64_t shift = 0;  // of the text after the last replacement
    size_t pos = static_cast<size_t>(startIndex), copied = 0;
    bool any = false;
    for (;;) {
        const size_t at = text.find(oldValue, pos);
        // `at` is a position in the old text; adding shift gives the position in the text as
        // replaced so far, which is what the window end is measured against. Replacing "ab" by
        // "xyz" in "abab" with start 0 and count 4: the first match ends at 2 and is replaced,
        // shift becomes 1, the second ends at 4 + 1 = 5 and stays, giving "xyzab".
        if (at == std::u16string_view::npos || static_cast<int64_t>(at + oldValue.size()) + shift > windowEnd) break;
        out.append(text.substr(copied, at - copied));
        out.append(newValue);
        copied = pos = at + oldValue.size();
        shift += shiftBy;
        any = true;
    }
    // Without a match the builder is not touched, so views of its text stay valid.
    if (!any) return;
    out.append(text.substr(copied));
    // `text` points into the builder, so the result must be complete in the scratch before Clear.
    sb.Clear().Append(std::u16string_view(out));
}

void StringBuilderExtension::ReplaceText(StringBuilder& sb, std::string_view oldValue, std::string_view newValue,
                                         int32_t startIndex, int32_t count) {
    if (sb.Length() == 0 || oldValue.empty() || count == 0) return;
    if (!sb.HasLoneSurrogate() && IsWellFormed(oldValue) && IsWellFormed(newValue)) {
        ReplaceBytes(sb, oldValue, UnitsOf(oldValue), newValue, UnitsOf(newValue), startIndex, count);
        return;
    }
    // The two temporaries live until the end of this full expression, so their views hold
    // throughout the call.
    ReplaceUnits(sb, Utf16Temp(oldValue).View(), Utf16Temp(newValue).View(), startIndex, count);
}

// Both values must be well-formed and must not lie in byteScratch[0], which is written here while
// they are read. Searching bytes finds the same places as searching units because a match of
// well-formed UTF-8 can only begin at the start of a character.
void StringBuilderExtension::ReplaceBytes(StringBuilder& sb, std::string_view oldValue, int32_t oldUnits,
                                          std::string_view newValue, int32_t newUnits, int32_t startIndex,
                                          int32_t count) {
    // The same as replacing unit by unit: searching goes on after each inserted text, and the
    // window end stays where it is while the replacements before it move the text.
    const std::string_view text = sb.Utf8();
    const bool ascii = sb.IsAscii();
    const int64_t windowEnd = count < 0 ? INT64_MAX : int64_t{startIndex} + count;
    size_t pos = static_cast<size_t>(startIndex);
    int64_t unit = startIndex;  // of pos, in the text as replaced so far
    if (!ascii) {
        const StringBuilder::Place start = sb.Locate(startIndex);
        pos = start.byte;
        // With a four-byte character first in the text and startIndex 1, Locate gives byte 0 and
        // lowHalf. The search then begins at byte 4, which is unit 2.
        if (start.lowHalf) {  // no searched text starts with a low half: on after the pair
            pos += 4;
            ++unit;
        }
    }
    int64_t units = sb.Length();
    std::string& out = byteScratch[0];
    out.clear();
    size_t copied = 0;
    bool any = false;
    for (;;) {
        const size_t at = text.find(oldValue, pos);
        if (at == std::string_view::npos) break;
        // Only the stretch since the last match is measured, so the text is walked once in all,
        // however many matches there are. `pos` stays an offset in the old text, while `unit`
        // follows the replaced one.
        unit += ascii ? static_cast<int64_t>(at - pos) : UnitsOf(text.substr(pos, at - pos));
        if (unit + oldUnits > windowEnd) break;
        out.append(text.substr(copied, at - copied));
        out.append(newValue);
        copied = pos = at + oldValue.size();
        unit += newUnits;
        units += newUnits - oldUnits;
        any = true;
    }
    if (!any) return;
    out.append(text.substr(copied));
    // The unit count was kept up to date with each replacement, so the result can be appended
    // without counting or checking it again.
    sb.Clear().AppendWellFormed(out, static_cast<int32_t>(units));
}

int32_t StringBuilderExtension::IndexOfUnits(std::u16string_view text, std::u16string_view value, int32_t startIndex,
                                             bool ignoreCase) {
    // An empty value is not found anywhere, unlike in std::u16string_view::find. startIndex must
    // not be negative; the callers check it with CheckStart.
    if (value.empty() || value.size() > text.size()) return -1;
    for (size_t at = static_cast<size_t>(startIndex); at + value.size() <= text.size(); ++at)
        if (SameAt(text, at, value, ignoreCase)) return static_cast<int32_t>(at);
    return -1;
}

void StringBuilderExtension::InsertUnits(StringBuilder& sb, std::u16string_view from, int32_t startIndex) {
    // The inserted units and the tail go through the shared scratch: write both, cut the tail,
    // append the scratch. The scratch doubles up to MaxBufferCharLen, or takes what is needed.
    Engine::AssertMainThread();
    // The tail is a view of the builder's own units, and `from` may be one too. Both must be in
    // the scratch before Remove below changes the builder and ends those views.
    const std::u16string_view tail = sb.Chars().substr(static_cast<size_t>(startIndex));
    const size_t need = from.size() + tail.size();
    if (need > bufferCharArray.size()) {
        const size_t doubled = std::min(bufferCharArray.size() * 2, static_cast<size_t>(MaxBufferCharLen));
        // Taking the larger of the two covers a need beyond the doubled size: from 256 units, a
        // need of 2000 gives 2000. Since need exceeds the present size, this never shrinks the
        // scratch.
        bufferCharArray.resize(std::max(doubled, need));
    }
    std::copy(from.begin(), from.end(), bufferCharArray.begin());
    std::copy(tail.begin(), tail.end(), bufferCharArray.begin() + static_cast<std::ptrdiff_t>(from.size()));
    sb.Remove(startIndex, static_cast<int32_t>(tail.size()));
    // Goes through the checked Append, so halves of a pair cut at startIndex join again if the
    // insertion leaves them side by side.
    sb.Append(std::u16string_view(bufferCharArray.data(), need));
}

// Formats by way of the shared slots, for what FormatDirect cannot do. A null format counts as
// empty, and without arguments the format is left as it is, tokens included.
StringBuilder& StringBuilderExtension::FormatWritten(StringBuilder& sb, NullableText format,
                                                     std::span<const Engine::Text::FormatArg> args) {
    sb.Clear().Append(format);
    if (args.empty()) return sb;

    auto& slots = StringHelper::s_StringParamBuffer;
    // The slots are shared: they are emptied however this call ends.
    struct ClearSlots {
        size_t n;
        // Being a destructor, this also runs when making an argument's text throws. A slot left
        // set would be taken for an argument by a later call.
        ~ClearSlots() {
            for (size_t j = 0; j < n; ++j) {
                StringHelper::s_StringParamBuffer[j].text.clear();
                StringHelper::s_StringParamBuffer[j].set = false;
            }
        }
    } clearSlots{args.size()};

    using Kind = Engine::Text::FormatArg::Kind;
    for (size_t j = 0; j < args.size(); ++j) {
        const Engine::Text::FormatArg& a = args[j];
        std::u16string& text = slots[j].text;
        switch (a.GetKind()) {
            case Kind::Null:
                // Skips the line that marks the slot as set, so the token of a null argument stays
                // in the text.
                continue;
            case Kind::Int32:
                text.assign(StringHelper::IntUnits(a.AsInt32()));
                break;
            case Kind::UInt64:
                text.assign(StringHelper::UlongUnits(a.AsUInt64()));
                break;
            case Kind::Float:
                text.assign(StringHelper::FloatUnits(a.AsFloat()));
                break;
            case Kind::Double:
                // A double is shown as a whole number: 2.9 gives "2".
                text.assign(StringHelper::IntUnits(TruncateToInt(a.AsDouble())));
                break;
            case Kind::UInt32:
                text.assign(StringHelper::UlongUnits(a.AsUInt32()));
                break;
            case Kind::Int64:
                text.assign(StringHelper::LongUnits(a.AsInt64()));
                break;
            case Kind::Bool:
                text.assign(a.AsBool() ? u"True" : u"False");
                break;
            case Kind::Text:
                text.clear();
                Utf16Temp::AppendUtf16(text, a.AsText());
                break;
            case Kind::Object:
                text.clear();
                // An object is asked for its text once, even if its token occurs several times or
                // not at all.
                Utf16Temp::AppendUtf16(text, a.AsObject()->ToText({}));
                break;
        }
        slots[j].set = true;
    }
    // When this returns false it has not changed sb, which still holds the plain format for the
    // loop below.
    if (FormatInOnePass(sb, args.size())) return sb;
    // The ascending order shows in the result: a token brought in by one argument is filled by a
    // later one. With format "{0}" and the arguments "{1}" and "x", the result is "x"; a "{0}"
    // brought in by argument 1 would stay.
    for (size_t j = 0; j < args.size(); ++j) {
        if (!slots[j].set) continue;
        char16_t buf[16];
        ReplaceUnits(sb, Placeholder(j, buf), slots[j].text, 0, -1);
    }
    return sb;
}

inline const StringBuilderExtension::ParsedFormat& StringBuilderExtension::Parsed(std::string_view format) {
    const auto where = reinterpret_cast<uintptr_t>(format.data());
    // The entry is picked by address and length, which is cheaper than hashing the text. An
    // address may hold another text by the next call, so the stored copy is still compared. The
    // returned reference is good until another format is parsed into the same entry.
    ParsedFormat& pf = parsedFormats[((where >> 4) ^ where ^ format.size()) % parsedFormats.size()];
    if (pf.parsed && SameText(pf.source, format)) [[likely]]
        return pf;
    return Parse(pf, format);
}

// Splits a format into runs of plain text, each followed by an argument number. "HP {0}/{1}!"
// becomes "HP " with 0, "/" with 1 and "!" with -1, and bytes becomes 5 + 2 x kMaxDecimalBytes.
const StringBuilderExtension::ParsedFormat& StringBuilderExtension::Parse(ParsedFormat& pf, std::string_view format) {
    pf.source.assign(format);
    pf.texts.clear();
    pf.pieces.clear();
    pf.bytes = 0;
    // Set before the outcome is known, so a format that cannot be written directly is remembered
    // as such and not scanned again on each call.
    pf.parsed = true;
    pf.direct = false;
    // Runs end at ASCII bytes ("{"), so taking them one by one reads ill-formed UTF-8 as reading
    // the whole format would.
    const auto addRun = [&pf](std::string_view run, int32_t arg) {
        // Pieces keep offsets and not pointers, because texts may move as it grows.
        const auto start = static_cast<uint32_t>(pf.texts.size());
        if (Utf16Temp::IsAscii(run))
            pf.texts.append(run);
        else
            pf.texts.append(Engine::Text::SanitizeUtf8(run));
        const std::string_view text = std::string_view(pf.texts).substr(start);
        pf.pieces.push_back({start, static_cast<uint32_t>(text.size()), UnitsOf(text), arg});
        pf.bytes += text.size() + (arg < 0 ? 0 : StringBuilderWriter::kMaxDecimalBytes);
    };
    const size_t n = format.size();
    size_t from = 0;
    for (size_t at = format.find('{'); at != std::string_view::npos; at = format.find('{', at)) {
        size_t k = at + 1;
        int32_t index = 0;
        while (k < n && k - at <= 2 && format[k] >= '0' && format[k] <= '9') index = index * 10 + (format[k++] - '0');
        // The scan above takes at most two digits, so "{123}" ends here, as do "{a}", "{}" and a
        // "{" at the end. The pieces gathered so far go unused, since direct is still false. A
        // stray "}" needs no test: it cannot begin a token.
        if (k == at + 1 || k >= n || format[k] != '}') return pf;
        // For "{07}" k - at is 3 and the first digit is 0, so `from` stays put and the token
        // becomes part of the next run. "{0}" has k - at = 2 and counts as a token.
        const bool leadingZero = format[at + 1] == '0' && k - at > 2;  // "{00}" ... are no placeholders
        if (!leadingZero) {
            addRun(format.substr(from, at - from), index);
            from = k + 1;
        }
        at = k + 1;
    }
    // The last run is added even when empty: its -1 is what ends the loop in WritePieces.
    addRun(format.substr(from), -1);
    pf.texts.append(16, '\0');  // the writer copies runs in 16-byte steps
    pf.direct = true;
    return pf;
}

// Writes the runs and, through `put`, the arguments between them. On false the builder is left
// partly written, so the caller must fill it anew.
template <class Put>
[[gnu::always_inline]] inline bool StringBuilderExtension::WritePieces(StringBuilder& sb, const ParsedFormat& pf,
                                                                       size_t count, Put&& put) {
    sb.Clear();
    // The budget holds every run and 20 bytes for each token: a number, a boolean or the token
    // itself. Texts and floats open their own room.
    StringBuilderWriter out(sb, pf.bytes);
    const char* texts = pf.texts.data();
    for (const FormatPiece& piece : pf.pieces) {
        out.PutRun(texts + piece.textStart, piece.textBytes, piece.textUnits);
        if (piece.arg < 0) break;
        const auto index = static_cast<size_t>(piece.arg);
        // A token numbered past the given arguments is kept: with two arguments, "{5}" comes out
        // as "{5}".
        const PutResult r = index < count ? put(out, index) : PutResult::Token;
        if (r == PutResult::GiveUp) return false;
        if (r == PutResult::Token) {  // the token stays as written
            out.PutSmall("{");
            // The number alone restores the token exactly, as tokens with a leading zero were
            // never split off from their run.
            out.PutDecimal(piece.arg);
            out.PutSmall("}");
        }
    }
    out.Close();
    return true;
}

[[gnu::always_inline]] inline bool StringBuilderExtension::FormatDirect(StringBuilder& sb, std::string_view format,
                                                                        std::span<const Engine::Text::FormatArg> args) {
    // As FormatInOnePass, straight from the format's pieces and the arguments into the builder's
    // text, for arguments whose text costs nothing to make again for each placeholder (objects are
    // made once, in the slots).
    // A brace in a placed text could make a new placeholder: those go the written way (found as
    // they are placed).
    using Kind = Engine::Text::FormatArg::Kind;
    // Checked before anything is written or parsed, so an object's text is not asked for here and
    // again in FormatWritten.
    for (const Engine::Text::FormatArg& a : args)
        if (a.GetKind() == Kind::Object) return false;
    const ParsedFormat& pf = Parsed(format);
    if (!pf.direct) return false;  // the caller writes sb again
    return WritePieces(sb, pf, args.size(), [&](StringBuilderWriter& out, size_t index) {
        const Engine::Text::FormatArg& a = args[index];
        switch (a.GetKind()) {
            case Kind::Null:
                return PutResult::Token;
            case Kind::Int32:
                out.PutDecimal(a.AsInt32());
                break;
            case Kind::Int64:
                out.PutDecimal(a.AsInt64());
                break;
            case Kind::UInt32:
                out.PutDecimal(a.AsUInt32());
                break;
            case Kind::UInt64:
                out.PutDecimal(a.AsUInt64());
                break;
            case Kind::Double:
                out.PutDecimal(TruncateToInt(a.AsDouble()));
                break;
            case Kind::Float: {
                // The view lies in a shared buffer that the next float clears, so it is copied out
                // at once.
                const std::string_view text = StringHelper::sfb.Clear().Append(a.AsFloat()).Utf8();
                out.Put(text.data(), text.size(), static_cast<int32_t>(text.size()));  // ASCII
                break;
            }
            case Kind::Bool:
                out.PutSmall(a.AsBool() ? "True" : "False");
                break;
            case Kind::Text:
                if (!PutText(out, a.AsText())) return PutResult::GiveUp;
                break;
            // Cannot be reached, as the loop at the top turns objects away; it only completes the
            // switch.
            case Kind::Object:
                break;
        }
        return PutResult::Written;
    });
}

// Digits and a minus sign cannot form a new token, so the one reason for false is a format that
// Parse could not split. In that case sb is untouched, and the caller has to format in another
// way.
bool StringBuilderExtension::FormatInts(StringBuilder& sb, std::string_view format, const int32_t* ints, size_t count) {
    Engine::AssertMainThread();
    const ParsedFormat& pf = Parsed(format);
    if (!pf.direct) return false;
    return WritePieces(sb, pf, count, [ints](StringBuilderWriter& out, size_t index) {
        out.PutDecimal(ints[index]);
        return PutResult::Written;
    });
}

// Replaces the builder's earlier text by the formatted one; nothing of it is kept.
StringBuilder& StringBuilderExtension::AppendFormat(StringBuilder& sb, std::string_view formatText, bool hasFormat,
                                                    const Engine::Text::FormatArg* argList, size_t count) {
    // The shared slots and the table in FormatInOnePass are indexed by argument number up to this
    // limit, so the check must come before either is used.
    if (count > static_cast<size_t>(StringHelper::kParamCount))
        throw Quarn::ArgumentException(
            fmt::format("AppendFormatNoGC: {} arguments given, at most {} fit", count, StringHelper::kParamCount));
    Engine::AssertMainThread();
    const std::span<const Engine::Text::FormatArg> args(argList, count);
    // FormatDirect may fail after writing part of the text. That does no harm, because
    // FormatWritten begins by clearing the builder.
    if (hasFormat && count > 0 && FormatDirect(sb, formatText, args)) return sb;
    return FormatWritten(sb, hasFormat ? NullableText(formatText) : std::nullopt, args);
}

bool StringBuilderExtension::FormatInOnePass(StringBuilder& sb, size_t argCount) {
    // Replacing in argument order and replacing left to right in one pass give the same text
    // unless a replacement can make a new placeholder: that takes a brace in an inserted
    // argument's text, or a brace in the format that does not open a complete "{d}" or "{dd}"
    // token. Those rare cases are left to the replacing in argument order.
    const auto& slots = StringHelper::s_StringParamBuffer;
    const std::u16string_view text = sb.Chars();
    const size_t n = text.size();
    std::u16string& out = formatScratch;
    out.clear();
    std::array<uint8_t, StringHelper::kParamCount> braces{};  // per argument: 0 unknown, 1 none, 2 some
    size_t from = 0;
    bool any = false;
    for (size_t at = 0; at < n; ++at) {
        if (text[at] != u'{') continue;
        size_t k = at + 1;
        size_t index = 0;
        while (k < n && k - at <= 2 && text[k] >= u'0' && text[k] <= u'9') index = index * 10 + (text[k++] - u'0');
        // The builder still holds the format here, as the result is gathered in formatScratch.
        if (k == at + 1 || k >= n || text[k] != u'}') return false;
        const bool leadingZero = text[at + 1] == u'0' && k - at > 2;  // "{00}" ... are no placeholders
        // Tokens without a set argument are not copied now; `from` stays before them, so they go
        // out with the next run as written.
        if (!leadingZero && index < argCount && slots[index].set) {
            // Each argument's text is searched for braces once, when its first token is met, and
            // not at all if it has none.
            if (braces[index] == 0)
                braces[index] = slots[index].text.find_first_of(u"{}") == std::u16string::npos ? 1 : 2;
            if (braces[index] == 2) return false;
            out.append(text.substr(from, at - from));
            out.append(slots[index].text);
            from = k + 1;
            any = true;
        }
        at = k;
    }
    // With nothing placed, the builder already holds the result.
    if (!any) return true;
    out.append(text.substr(from));
    sb.Clear().Append(std::u16string_view(out));
    return true;
}

StringBuilder& StringBuilderExtension::AppendFormatNoGC_Int(StringBuilder& sb, NullableText format, int32_t arg0) {
    sb.Clear().Append(format);
    ReplaceUnits(sb, ParamNumArray[0], StringHelper::IntUnits(arg0), 0, -1);
    return sb;
}

StringBuilder& StringBuilderExtension::AppendFormatNoGC_String(StringBuilder& sb, NullableText format,
                                                               NullableText arg0) {
    sb.Clear().Append(format);
    // A null argument leaves "{0}" in the text, whereas an empty one removes it.
    if (arg0) ReplaceText(sb, "{0}", *arg0, 0, -1);
    return sb;
}

StringBuilder& StringBuilderExtension::AppendFormatNoGC_Int_Int(StringBuilder& sb, NullableText format, int32_t arg0,
                                                                int32_t arg1) {
    sb.Clear().Append(format);
    ReplaceUnits(sb, ParamNumArray[0], StringHelper::IntUnits(arg0), 0, -1);
    ReplaceUnits(sb, ParamNumArray[1], StringHelper::IntUnits(arg1), 0, -1);
    return sb;
}

StringBuilder& StringBuilderExtension::AppendFormatNoGC_Int_String(StringBuilder& sb, NullableText format, int32_t arg0,
                                                                   NullableText arg1) {
    sb.Clear().Append(format);
    ReplaceUnits(sb, ParamNumArray[0], StringHelper::IntUnits(arg0), 0, -1);
    if (arg1) ReplaceText(sb, "{1}", *arg1, 0, -1);
    return sb;
}

StringBuilder& StringBuilderExtension::AppendFormatNoGC_String_Int(StringBuilder& sb, NullableText format,
                                                                   NullableText arg0, int32_t arg1) {
    sb.Clear().Append(format);
    // The text goes in first, so a "{1}" inside it is filled as well: format "{0}" with "{1}" and
    // 7 gives "7".
    if (arg0) ReplaceText(sb, "{0}", *arg0, 0, -1);
    ReplaceUnits(sb, ParamNumArray[1], StringHelper::IntUnits(arg1), 0, -1);
    return sb;
}

StringBuilder& StringBuilderExtension::AppendFormatNoGC_String_String(StringBuilder& sb, NullableText format,
                                                                      NullableText arg0, NullableText arg1) {
    sb.Clear().Append(format);
    if (arg0) ReplaceText(sb, "{0}", *arg0, 0, -1);
    // Runs over the text with arg0 already in it, so a "{1}" from arg0 is replaced, while a "{0}"
    // from arg1 stays.
    if (arg1) ReplaceText(sb, "{1}", *arg1, 0, -1);
    return sb;
}

StringBuilder& StringBuilderExtension::AppendFormatNoGCStringSlice(StringBuilder& sb, NullableText format,
                                                                   const std::vector<StringSlice>* lss) {
    sb.Clear().Append(format);
    if (!lss) return sb;
    // The list may be longer than the token table. A token brought in by one slice can be filled
    // by a later slice.
    for (size_t i = 0; i < lss->size(); ++i) {
        char16_t buf[16];
        ReplaceUnits(sb, Placeholder(i, buf), (*lss)[i].View(), 0, -1);
    }
    return sb;
}

StringBuilder& StringBuilderExtension::AppendFormat3StringSlice(StringBuilder& sb, NullableText format,
                                                                const StringSlice& s0, const StringSlice& s1,
                                                                const StringSlice& s2) {
    // The destructor gives the builder back to the pool even if a replacement throws.
    struct Pooled {
        std::shared_ptr<StringBuilder> sb = StringHelper::PoolNew();
        ~Pooled() { StringHelper::PoolDel(sb); }
    } tmp;
    tmp.sb->Append(format);
    ReplaceUnits(*tmp.sb, ParamNumArray[0], s0.View(), 0, -1);
    ReplaceUnits(*tmp.sb, ParamNumArray[1], s1.View(), 0, -1);
    ReplaceUnits(*tmp.sb, ParamNumArray[2], s2.View(), 0, -1);
    // Unlike the other format methods, this one adds to sb: its earlier text stays, and it is not
    // changed until the result is complete. Building apart also keeps tokens in the earlier text
    // from being replaced.
    return AppendStringBuilderNoGC(sb, tmp.sb.get());
}

StringBuilder& StringBuilderExtension::AppendStringBuilderNoGC(StringBuilder& sb, const StringBuilder* newValue) {
    if (!newValue || newValue->Length() == 0) return sb;
    sb.EnsureCapacity(sb.Length() + newValue->Length());
    return sb.Append(*newValue);  // newValue may be sb itself
}

StringBuilder& StringBuilderExtension::InsertNoGC(StringBuilder& sb, char16_t from, int32_t startIndex) {
    if (startIndex < 0) OutOfRange(fmt::format("StringBuilderExtension.InsertNoGC: start {} is negative", startIndex));
    // A start past the end is ignored without an error, while a negative one raises. A start equal
    // to the length appends.
    if (startIndex > sb.Length()) return sb;
    sb.Insert(startIndex, std::u16string_view(&from, 1));
    return sb;
}

void StringBuilderExtension::InsertBytes(StringBuilder& sb, std::string_view bytes, int32_t units, int32_t startIndex) {
    if (units == 0) return;
    // Bytes of the builder itself would move while they are put in.
    const std::string_view own = sb.Utf8();
    // std::less_equal gives a defined order even for pointers into unrelated storage, which the
    // plain operator does not promise. The end is counted as inside, which at worst costs a
    // needless copy.
    if (std::less_equal<const char*>()(own.data(), bytes.data()) &&
        std::less_equal<const char*>()(bytes.data(), own.data() + own.size()))
        bytes = byteScratch[1].assign(bytes);
    sb.Splice(startIndex, 0, bytes, units);
}

StringBuilder& StringBuilderExtension::InsertNoGC(StringBuilder& sb, NullableText from, int32_t startIndex,
                                                  int32_t count) {
    if (startIndex < 0) OutOfRange(fmt::format("StringBuilderExtension.InsertNoGC: start {} is negative", startIndex));
    if (startIndex > sb.Length() || !from) return sb;
    if (IsWellFormed(*from)) {
        const int32_t units = UnitsOf(*from);
        // A text shorter than count is not inserted at all, not even in part: "abc" with count 5
        // changes nothing, while count 2 inserts "ab".
        if (count >= 0 && units < count) return sb;
        if (count < 0 || count == units) {
            InsertBytes(sb, *from, units, startIndex);
            return sb;
        }
        if (Utf16Temp::IsAscii(*from)) {
            InsertBytes(sb, from->substr(0, static_cast<size_t>(count)), count, startIndex);
            return sb;
        }
    }
    // Part of a text with characters past ASCII, or ill-formed: unit by unit.
    Utf16Temp units(*from);
    // Only units can express a cut inside a pair: one character beyond the basic plane with count
    // 1 inserts its high surrogate alone.
    std::u16string_view v = units.View();
    if (count >= 0) {
        if (v.size() < static_cast<size_t>(count)) return sb;
        v = v.substr(0, static_cast<size_t>(count));
    }
    InsertUnits(sb, v, startIndex);
    return sb;
}

StringBuilder& StringBuilderExtension::InsertNoGC(StringBuilder& sb, const StringBuilder* from, int32_t startIndex,
                                                  int32_t count) {
    if (startIndex < 0) OutOfRange(fmt::format("StringBuilderExtension.InsertNoGC: start {} is negative", startIndex));
    if (startIndex > sb.Length() || !from) return sb;
    if (count < 0 || count == from->Length()) {
        // `from` may be sb itself; InsertBytes then copies the bytes before it puts them in.
        InsertBytes(sb, from->Utf8(), from->Length(), startIndex);
        return sb;
    }
    std::u16string_view v = from->Chars();
    // As with texts, a count beyond the source's length leaves sb unchanged.
    if (v.size() < static_cast<size_t>(count)) return sb;
    InsertUnits(sb, v.substr(0, static_cast<size_t>(count)), startIndex);
    return sb;
}

StringBuilder& StringBuilderExtension::ReplaceNoGC(StringBuilder& sb, NullableText oldValue, NullableText newValue) {
    if (!oldValue || oldValue->empty() || sb.Length() == 0) return sb;
    ReplaceText(sb, *oldValue, Utf16Temp::OrEmpty(newValue), 0, -1);
    return sb;
}

StringBuilder& StringBuilderExtension::ReplaceNoGC(StringBuilder& sb, NullableText oldValue,
                                                   const StringSlice& newValue) {
    if (!oldValue || oldValue->empty() || sb.Length() == 0) return sb;
    ReplaceUnits(sb, Utf16Temp(*oldValue).View(), newValue.View(), 0, -1);
    return sb;
}

StringBuilder& StringBuilderExtension::ReplaceNoGC(StringBuilder& sb, NullableText oldValue,
                                                   const StringBuilder* newValue) {
    if (!oldValue || oldValue->empty() || sb.Length() == 0) return sb;
    // A null newValue stands for the empty text, so the matches are removed.
    ReplaceUnits(sb, Utf16Temp(*oldValue).View(), newValue ? newValue->Chars() : std::u16string_view{}, 0, -1);
    return sb;
}

StringBuilder& StringBuilderExtension::ReplaceNoGC(StringBuilder& sb, NullableText oldValue, NullableText newValue,
                                                   int32_t startIndex, int32_t count) {
    // The window is checked first, so a bad one raises even when there is nothing to search for.
    // It also refuses a negative count, which the inner methods would read as "to the end".
    CheckWindow(startIndex, count, sb.Length(), "ReplaceNoGC");
    if (!oldValue || oldValue->empty()) return sb;
    ReplaceText(sb, *oldValue, Utf16Temp::OrEmpty(newValue), startIndex, count);
    return sb;
}

StringBuilder& StringBuilderExtension::ReplaceNoGC(StringBuilder& sb, NullableText oldValue,
                                                   const StringBuilder* newValue, int32_t startIndex, int32_t count) {
    CheckWindow(startIndex, count, sb.Length(), "ReplaceNoGC");
    if (!oldValue || oldValue->empty()) return sb;
    ReplaceUnits(sb, Utf16Temp(*oldValue).View(), newValue ? newValue->Chars() : std::u16string_view{}, startIndex,
                 count);
    return sb;
}

StringBuilder& StringBuilderExtension::ReplaceNoGC(StringBuilder& sb, const StringBuilder* oldValue,
                                                   NullableText newValue, int32_t startIndex, int32_t count) {
    CheckWindow(startIndex, count, sb.Length(), "ReplaceNoGC");
    if (!oldValue) return sb;
    // oldValue may be sb itself, since the replacing is done with its units before sb is cleared.
    // An empty oldValue is turned away by ReplaceUnits.
    ReplaceUnits(sb, oldValue->Chars(), Utf16Temp(Utf16Temp::OrEmpty(newValue)).View(), startIndex, count);
    return sb;
}

int32_t StringBuilderExtension::IndexOf(const StringBuilder& sb, NullableText value, int32_t startIndex,
                                        bool ignoreCase) {
    // A start out of range raises even if value is null.
    CheckStart(startIndex, sb.Length(), "IndexOf");
    if (!value) return -1;
    return IndexOfUnits(sb.Chars(), Utf16Temp(*value).View(), startIndex, ignoreCase);
}

int32_t StringBuilderExtension::IndexOf(const StringBuilder& sb, const StringBuilder* value, int32_t startIndex,
                                        bool ignoreCase) {
    CheckStart(startIndex, sb.Length(), "IndexOf");
    if (!value) return -1;
    return IndexOfUnits(sb.Chars(), value->Chars(), startIndex, ignoreCase);
}

int32_t StringBuilderExtension::IndexOf(const StringBuilder& sb, char16_t value, int32_t startIndex, bool ignoreCase) {
    CheckStart(startIndex, sb.Length(), "IndexOf");
    // The search is by unit, so half of a pair can be found: in a text holding only D83D DE00,
    // searching for DE00 gives 1.
    return IndexOfUnits(sb.Chars(), std::u16string_view(&value, 1), startIndex, ignoreCase);
}

int32_t StringBuilderExtension::LastIndexOf(const StringBuilder& sb, NullableText value) {
    // rfind would report an empty text at the very end; here it counts as not found, as in
    // IndexOf.
    if (!value || value->empty()) return -1;
    Utf16Temp units(*value);
    const size_t at = sb.Chars().rfind(units.View());
    return at == std::u16string_view::npos ? -1 : static_cast<int32_t>(at);
}

int32_t StringBuilderExtension::LastIndexOf(const StringBuilder& sb, char16_t ch) {
    const size_t at = sb.Chars().rfind(ch);
    return at == std::u16string_view::npos ? -1 : static_cast<int32_t>(at);
}

StringBuilder& StringBuilderExtension::SubStringBuilder(StringBuilder& sb, const StringBuilder* from,
                                                        int32_t startIndex, int32_t count) {
    if (!from) return sb;
    CheckWindow(startIndex, count, from->Length(), "SubStringBuilder");
    // Puts the part in front of what sb already holds: with "xy" in sb, start 2 and count 3 of
    // "abcdef" give "cdexy". `from` may be sb itself, as InsertUnits copies the units before it
    // changes the builder.
    InsertUnits(sb, from->Chars().substr(static_cast<size_t>(startIndex), static_cast<size_t>(count)), 0);
    return sb;
}
