#pragma once
// A range of characters inside a text or a string builder, named without copying it: search,
// split, compare, hash and read numbers in place. Copying a slice copies the range, not the
// characters. A slice over a text shares one UTF-16 copy of it (made once, when the first slice is
// taken from the UTF-8 text); a slice over a builder reads the builder's characters when used, so
// later changes show through, while its length stays as it was made. Both keep their source alive.
//
// Positions and lengths count UTF-16 units. Every range is checked: a slice whose source became
// shorter than its range, or an index or length outside the slice, raises
// Quarn::ArgumentOutOfRangeException instead of reading outside the source.
//
// The number readers are forgiving and never fail: the integer readers take the last run of digits
// before the first "." (with a "-" directly before it negating), ignore everything else, and wrap
// modulo 2^32 or 2^64 on overflow; ToDouble adds the fraction digits after that "." (up to the
// slice's end) to the same sum.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "src/base/strings/NullableText.h"
#include "src/base/strings/StringBuilder.h"

class StringSlice {
public:
    using SliceList = std::vector<StringSlice>;

    StringSlice() = default;  // empty, over ""
    explicit StringSlice(NullableText str);
    StringSlice(NullableText str, int32_t start, int32_t end);
    explicit StringSlice(std::shared_ptr<const std::u16string> str);
    StringSlice(std::shared_ptr<const std::u16string> str, int32_t start, int32_t end);
    explicit StringSlice(std::shared_ptr<const StringBuilder> sb);
    StringSlice(std::shared_ptr<const StringBuilder> sb, int32_t start, int32_t end);

    int32_t Length() const { return _end - _start; }
    bool HasValue() const { return Length() > 0; }
    char16_t operator[](int32_t i) const;

    StringSlice Substring(int32_t start, int32_t length) const;
    StringSlice Substring(int32_t start) const;

    int32_t IndexOf(char16_t c) const;   // relative to the slice
    int32_t IndexOf2(char16_t c) const;  // in source coordinates
    int32_t IndexOfAny(std::u16string_view options) const;
    // Relative position of the first occurrence, one ending at the slice's end included; an empty
    // text is found at 0; a null text is never found.
    int32_t IndexOf(NullableText str) const;
    int32_t IndexOf(const StringSlice& str) const;
    // Whether `expected` occurs at source position `loc` (false when it would run past the source).
    bool OccursAt(NullableText expected, int32_t loc) const;
    bool OccursAt(const StringSlice& expected, int32_t loc) const;
    bool StartsWith(NullableText expected) const;
    bool StartsWith(const StringSlice& expected) const;

    StringSlice TrimStart() const;

    // Pieces between the separators (Split: at most max(2, max) pieces, whatever `max` is;
    // SplitPoolList: the same when `max` is above 0, no limit otherwise). A trailing separator adds
    // no empty last piece. SplitPoolList's list comes from the pool; give it back with DelSliceList.
    std::vector<StringSlice> Split(char16_t separator, int32_t max) const;
    std::shared_ptr<SliceList> SplitPoolList(char16_t separator, int32_t max) const;
    static std::shared_ptr<SliceList> PoolSliceList();
    static void DelSliceList(std::shared_ptr<SliceList>& listslice);

    bool Equals(const StringSlice& other) const;
    bool Equals(NullableText other) const;  // a null text counts as empty
    // The object form: null (nullptr or std::nullopt) is equal to an empty slice, a slice compares
    // as a slice, a text as a text, and a value of any other type is never equal.
    template <class T>
    bool Equals(const T& obj) const {
        if constexpr (std::is_same_v<T, std::nullptr_t> || std::is_same_v<T, std::nullopt_t>)
            return !HasValue();
        else if constexpr (std::is_pointer_v<T> && std::is_convertible_v<const T&, std::string_view>)
            return obj ? Equals(NullableText(std::string_view(obj))) : !HasValue();
        else if constexpr (std::is_convertible_v<const T&, std::string_view>)
            return Equals(NullableText(std::string_view(obj)));
        else
            return false;
    }
    bool operator==(const StringSlice& other) const { return Equals(other); }

    int32_t GetHashCode() const;
    std::string ToString() const;
    static int32_t Compare(const StringSlice& a, const StringSlice& b);

    int32_t ToInt32() const;
    int64_t ToInt64() const;
    uint64_t ToUInt64() const;
    double ToDouble() const;

    // The characters of the range (valid until the source changes).
    std::u16string_view View() const;

private:
    std::u16string_view Source() const;         // the whole source as it is now
    std::u16string_view CheckedSource() const;  // the same, after checking the range still fits
    template <class U>
    U ReadInteger(bool& negative) const;

    std::shared_ptr<const StringBuilder> _sb;
    std::shared_ptr<const std::u16string> _str;  // null means ""
    int32_t _start = 0;
    int32_t _end = 0;

    static constexpr int kListPoolSize = 10;
    static std::shared_ptr<SliceList> ListSlicePool[kListPoolSize];
    static int s_ListPoolHead;
    static int s_ListPoolCount;
};
