#pragma once
// Search, insert, replace and placeholder formatting on a StringBuilder, without allocating per
// call once the builders and the shared scratch have grown.
//
// The formatter replaces bare placeholders only: "{0}" to "{19}", no alignment, no format, no
// brace escapes. Replacements run in argument order on the current text, so a text inserted for an
// earlier argument that holds a later placeholder is replaced too. (The common case, where no
// replacement can make a new placeholder, is done in one left-to-right pass with the same result.)
// Arguments:
//   - null leaves its placeholder in the text; an empty text replaces it with nothing;
//   - int, ulong and float are written by the fast builder's rules (StringHelper);
//   - a double is truncated toward zero to an int first (saturating; NaN gives 0);
//   - anything else (64-bit and unsigned integers, booleans, texts, objects) by its text form.
// More than 20 arguments raise Quarn::ArgumentException. Done in one pass, a format grows the
// builder's capacity as one append of the whole formatted text would.
//
// Replacing continues after each inserted text, so a replacement is never searched again; an empty
// or null searched text changes nothing; a null replacement removes the occurrences. In the window
// forms the search ends at the first occurrence that would end past startIndex + count.
//
// Indices and counts are UTF-16 units. Any index or window outside the text raises
// Quarn::ArgumentOutOfRangeException, except where a form says it does nothing.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/FormatArg.h"
#include "src/base/strings/NullableText.h"
#include "src/base/strings/StringBuilder.h"
#include "src/base/strings/StringHelper.h"
#include "src/base/strings/StringSlice.h"

class StringBuilderExtension {
public:
    // Inline, so the optional is read where it is made.
    static StringBuilder& AppendFormatNoGC(StringBuilder& sb, NullableText format,
                                           std::span<const Engine::Text::FormatArg> args) {
        return AppendFormat(sb, format.value_or(std::string_view{}), format.has_value(), args.data(), args.size());
    }
    // Arguments that are all 32-bit or narrower signed integers are written without being taken
    // as FormatArgs (with the same result).
    template <class... A>
    static StringBuilder& AppendFormatNoGC(StringBuilder& sb, NullableText format, const A&... args) {
        if constexpr (sizeof...(A) > 0 && sizeof...(A) <= static_cast<size_t>(StringHelper::kParamCount) &&
                      (IsSmallInt<A> && ...)) {
            const std::array<int32_t, sizeof...(A)> ints{static_cast<int32_t>(args)...};
            if (format && FormatInts(sb, *format, ints.data(), ints.size())) return sb;
        }
        const std::array<Engine::Text::FormatArg, sizeof...(A)> list{Engine::Text::FormatArg(args)...};
        return AppendFormatNoGC(sb, format, std::span<const Engine::Text::FormatArg>(list));
    }

    static StringBuilder& AppendFormatNoGC_Int(StringBuilder& sb, NullableText format, int32_t arg0);
    static StringBuilder& AppendFormatNoGC_String(StringBuilder& sb, NullableText format, NullableText arg0);
    static StringBuilder& AppendFormatNoGC_Int_Int(StringBuilder& sb, NullableText format, int32_t arg0, int32_t arg1);
    static StringBuilder& AppendFormatNoGC_Int_String(StringBuilder& sb, NullableText format, int32_t arg0,
                                                      NullableText arg1);
    static StringBuilder& AppendFormatNoGC_String_Int(StringBuilder& sb, NullableText format, NullableText arg0,
                                                      int32_t arg1);
    static StringBuilder& AppendFormatNoGC_String_String(StringBuilder& sb, NullableText format, NullableText arg0,
                                                         NullableText arg1);

    // Placeholder i becomes slice i; a null list only puts the format.
    static StringBuilder& AppendFormatNoGCStringSlice(StringBuilder& sb, NullableText format,
                                                      const std::vector<StringSlice>* lss);
    // Formats "{0}" "{1}" "{2}" on a pooled builder and appends the result to sb.
    static StringBuilder& AppendFormat3StringSlice(StringBuilder& sb, NullableText format, const StringSlice& s0,
                                                   const StringSlice& s1, const StringSlice& s2);

    static StringBuilder& AppendStringBuilderNoGC(StringBuilder& sb, const StringBuilder* newValue);

    // Nothing happens when startIndex is past the end, or when the source is null or shorter than
    // a non-negative count; a negative count inserts all of the source.
    static StringBuilder& InsertNoGC(StringBuilder& sb, char16_t from, int32_t startIndex);
    static StringBuilder& InsertNoGC(StringBuilder& sb, NullableText from, int32_t startIndex, int32_t count);
    static StringBuilder& InsertNoGC(StringBuilder& sb, const StringBuilder* from, int32_t startIndex, int32_t count);

    static StringBuilder& ReplaceNoGC(StringBuilder& sb, NullableText oldValue, NullableText newValue);
    static StringBuilder& ReplaceNoGC(StringBuilder& sb, NullableText oldValue, const StringSlice& newValue);
    static StringBuilder& ReplaceNoGC(StringBuilder& sb, NullableText oldValue, const StringBuilder* newValue);
    static StringBuilder& ReplaceNoGC(StringBuilder& sb, NullableText oldValue, NullableText newValue,
                                      int32_t startIndex, int32_t count);
    static StringBuilder& ReplaceNoGC(StringBuilder& sb, NullableText oldValue, const StringBuilder* newValue,
                                      int32_t startIndex, int32_t count);
    static StringBuilder& ReplaceNoGC(StringBuilder& sb, const StringBuilder* oldValue, NullableText newValue,
                                      int32_t startIndex, int32_t count);

    // First position at or after startIndex (0 to the length), or -1; a null or empty value gives
    // -1. ignoreCase compares both sides in lower case (Latin, Greek, Cyrillic and full-width Latin
    // letters have case; other characters compare as they are).
    static int32_t IndexOf(const StringBuilder& sb, NullableText value, int32_t startIndex, bool ignoreCase);
    static int32_t IndexOf(const StringBuilder& sb, const StringBuilder* value, int32_t startIndex, bool ignoreCase);
    static int32_t IndexOf(const StringBuilder& sb, char16_t value, int32_t startIndex, bool ignoreCase);
    static int32_t LastIndexOf(const StringBuilder& sb, NullableText value);
    static int32_t LastIndexOf(const StringBuilder& sb, char16_t ch);

    // Inserts from's units startIndex .. startIndex + count - 1 at the front of sb.
    static StringBuilder& SubStringBuilder(StringBuilder& sb, const StringBuilder* from, int32_t startIndex,
                                           int32_t count);

    // The core of the replacing forms; count < 0 means no window.
    static void ReplaceUnits(StringBuilder& sb, std::u16string_view oldValue, std::u16string_view newValue,
                             int32_t startIndex, int32_t count);
    // The same with UTF-8 texts (ill-formed ones read with U+FFFD).
    static void ReplaceText(StringBuilder& sb, std::string_view oldValue, std::string_view newValue, int32_t startIndex,
                            int32_t count);
    static int32_t IndexOfUnits(std::u16string_view text, std::u16string_view value, int32_t startIndex,
                                bool ignoreCase);

    static constexpr int32_t MaxBufferCharLen = 1024;
    static const std::array<std::u16string_view, 18> ParamNumArray;

private:
    template <class T>
    static constexpr bool IsSmallInt = std::is_integral_v<T>&& std::is_signed_v<T> && sizeof(T) <= 4 &&
                                       !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                                       !std::is_same_v<T, wchar_t>;
    // The one-pass format of integer arguments; false (sb untouched) when the format does not
    // take the direct path.
    static bool FormatInts(StringBuilder& sb, std::string_view format, const int32_t* ints, size_t count);
    static StringBuilder& AppendFormat(StringBuilder& sb, std::string_view format, bool hasFormat,
                                       const Engine::Text::FormatArg* args, size_t count);
    // Every other case: the format's text, then each argument replaced in order.
    [[gnu::noinline]] static StringBuilder& FormatWritten(StringBuilder& sb, NullableText format,
                                                          std::span<const Engine::Text::FormatArg> args);
    // Generalized UTF-8 of `units` units put in at startIndex (bytes of sb itself allowed).
    static void InsertBytes(StringBuilder& sb, std::string_view bytes, int32_t units, int32_t startIndex);
    static void InsertUnits(StringBuilder& sb, std::u16string_view from, int32_t startIndex);
    // Puts the filled argument slots into the placeholders of sb in one left-to-right pass when
    // that gives the same text as replacing in argument order; false (sb untouched) otherwise.
    static bool FormatInOnePass(StringBuilder& sb, size_t argCount);
    // The same pass straight from the format, without the slots; false when it does not apply
    // (sb then holds anything).
    static bool FormatDirect(StringBuilder& sb, std::string_view format, std::span<const Engine::Text::FormatArg> args);

    // A format taken apart once: its text runs (UTF-8, ill-formed bytes already replaced) each
    // followed by the argument index of a "{d}" or "{dd}" token, the last run by none (-1).
    struct FormatPiece {
        uint32_t textStart;
        uint32_t textBytes;
        int32_t textUnits;
        int32_t arg;
    };
    struct ParsedFormat {
        std::string source;  // the format as given
        std::string texts;   // the runs, then 16 zero bytes (read past a run's end, never used)
        std::vector<FormatPiece> pieces;
        size_t bytes = 0;  // the runs' bytes and 20 for each token: room for numbers in them all
        bool parsed = false;
        bool direct = false;  // false: a brace opens no complete token (the written path)
    };
    static const ParsedFormat& Parsed(std::string_view format);
    // The one-pass writing of a parsed format: put(writer, index) writes argument index (below
    // count), or says that its token stays as written or that the format must take the written
    // path (sb then holds anything); an index past count keeps its token.
    enum class PutResult { Written, Token, GiveUp };
    template <class Put>
    static bool WritePieces(StringBuilder& sb, const ParsedFormat& pf, size_t count, Put&& put);
    [[gnu::noinline]] static const ParsedFormat& Parse(ParsedFormat& pf, std::string_view format);

    // Replacing on the builder's UTF-8 text, for a text and well-formed values without lone
    // surrogates (then no replacement can join or split a pair).
    static void ReplaceBytes(StringBuilder& sb, std::string_view oldValue, int32_t oldUnits, std::string_view newValue,
                             int32_t newUnits, int32_t startIndex, int32_t count);

    static std::u16string formatScratch;
    static std::u16string replaceScratch;  // the replaced units
    // The formats seen last, by where their text lies (a format met again at another place is
    // taken apart again there; a different text at the same place replaces it).
    static std::array<ParsedFormat, 64> parsedFormats;
    static std::string byteScratch[3];  // the replaced text, and the searched and inserted ones

    static std::vector<char16_t> bufferCharArray;
};
