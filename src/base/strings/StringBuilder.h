#pragma once
// The mutable character sequence the string toolkit works on: UTF-8 in and out, with every
// length, index and capacity counted in UTF-16 units as scripts see them. Ill-formed UTF-8 becomes
// U+FFFD. Clearing keeps the capacity, so a reused builder appends without allocating once it has
// grown.
//
// The text is kept as generalized UTF-8: well-formed UTF-8, except that a surrogate unit without
// its partner is kept as its own 3-byte sequence (ED A0..BF xx). A high and a low surrogate that
// come next to each other, by whatever edit, are always stored as the one 4-byte sequence of
// their pair, so any sequence of UTF-16 units is kept exactly and equal texts have equal bytes.
// A running count of UTF-16 units goes with it.
//
// Positions: position i is the i-th UTF-16 unit. A character of 1 to 3 bytes is one unit, a
// 4-byte character two (its high surrogate, then its low one), and a lone surrogate one. While
// the text is all ASCII (as many bytes as units) a position is the byte offset; otherwise it is
// found by walking the text from the start. A position may fall between the two halves of a pair:
// reading gives the half, and an edit there first splits the pair into two lone surrogates (which
// join again if the edit leaves them side by side).
//
// ToString writes each lone surrogate as U+FFFD; Chars() gives the units themselves.
//
// Capacity counts units and grows to max(needed, 2 x capacity), never below 7; the text's storage
// holds room for Capacity() units of any kind (a unit takes at most 3 bytes).
//
// Builders are shared objects (std::shared_ptr), as the builder pool hands them out and slices may
// keep one alive. An index or length out of range raises Quarn::ArgumentOutOfRangeException.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "src/base/strings/ByteStorage.h"
#include "src/base/strings/NullableText.h"
#include "src/base/strings/Utf16Temp.h"

class StringBuilder {
public:
    StringBuilder() : StringBuilder(16) {}
    explicit StringBuilder(int32_t capacity);
    StringBuilder(NullableText value, int32_t capacity);

    int32_t Length() const { return m_Units; }
    int32_t Capacity() const { return m_Capacity; }
    // Makes room for at least `capacity` units in all; returns the capacity.
    int32_t EnsureCapacity(int32_t capacity);

    char16_t operator[](int32_t index) const;
    void SetChar(int32_t index, char16_t value);

    StringBuilder& Append(NullableText value) {  // null appends nothing; inline, so the optional
        if (value) AppendUtf8(*value);           // is read where it is made
        return *this;
    }
    StringBuilder& AppendUtf8(std::string_view utf8) {
        if (Utf16Temp::IsAscii(utf8))
            AppendWellFormed(utf8, static_cast<int32_t>(utf8.size()));
        else
            AppendOtherUtf8(utf8);
        return *this;
    }
    StringBuilder& Append(std::u16string_view units);
    StringBuilder& Append(char16_t unit);
    // Another builder's units (which may be this builder's own).
    StringBuilder& Append(const StringBuilder& other);
    StringBuilder& Insert(int32_t index, std::u16string_view units);
    StringBuilder& Remove(int32_t startIndex, int32_t length);
    StringBuilder& Clear() {
        m_Bytes.clear();
        m_Units = 0;
        m_UnitsValid = false;
        return *this;
    }

    // Appends well-formed UTF-8 that makes `units` UTF-16 units, unchecked: for callers that wrote
    // the bytes themselves (numbers, ASCII, text already checked).
    void AppendWellFormed(std::string_view utf8, int32_t units) {
        Reserve(int64_t{m_Units} + units);
        m_Bytes.append(utf8);
        m_Units += units;
        m_UnitsValid = false;
    }

    std::string ToString() const;
    std::string ToString(int32_t startIndex, int32_t length) const;

    // The text in its generalized UTF-8 form (lone surrogates as their own sequences); valid until
    // the next change.
    std::string_view Utf8() const { return m_Bytes; }
    // True while the text is all ASCII: then a unit per byte, and positions are byte offsets.
    bool IsAscii() const { return m_Bytes.size() == static_cast<size_t>(m_Units); }
    // Whether the text holds a lone surrogate (what Utf8() has beyond well-formed UTF-8).
    bool HasLoneSurrogate() const;
    // The UTF-16 units, made on the first call after a change (a walk over the text); valid until
    // the next change.
    std::u16string_view Chars() const;

private:
    friend class StringBuilderExtension;  // searches and replaces on the bytes
    friend class StringBuilderWriter;     // writes the formatter's bytes in place

    // Where a position lies: the byte offset of the sequence holding the unit there (or of the
    // text's end), and whether the position is the low half of that sequence's pair.
    struct Place {
        size_t byte;
        bool lowHalf;
    };
    Place Locate(int32_t index) const;
    // The byte offset of a position, after splitting a pair the position would cut.
    size_t SplitAt(int32_t index);
    // Joins a high surrogate ending at `byte` with a low surrogate starting there into their pair.
    void JoinAt(size_t byte);
    // Units start .. start + count - 1 become the generalized UTF-8 `bytes` of `units` units.
    void Splice(int32_t start, int32_t count, std::string_view bytes, int32_t units);
    void AppendOtherUtf8(std::string_view utf8);
    void Reserve(int64_t units) {
        if (units > m_Capacity) Grow(units);
    }
    void Grow(int64_t units);

    ByteStorage m_Bytes;  // generalized UTF-8
    int32_t m_Units = 0;
    int32_t m_Capacity = 0;
    mutable bool m_UnitsValid = false;
    mutable std::u16string m_UnitsView;  // Chars(), while m_UnitsValid
};
