#pragma once
// The mutable character sequence the string toolkit works on: UTF-8 in and out, UTF-16 units
// inside, so every length, index and capacity counts UTF-16 units as scripts see them (a CJK
// character is one unit, a character outside the BMP two). Ill-formed UTF-8 becomes U+FFFD.
// Clearing keeps the capacity, so a reused builder appends without allocating once it has grown.
//
// Builders are shared objects (std::shared_ptr), as the builder pool hands them out and slices may
// keep one alive. An index or length out of range raises Quarn::ArgumentOutOfRangeException.

#include <cstdint>
#include <string>
#include <string_view>

#include "src/base/strings/NullableText.h"

class StringBuilder {
public:
    StringBuilder() : StringBuilder(16) {}
    explicit StringBuilder(int32_t capacity);
    StringBuilder(NullableText value, int32_t capacity);

    int32_t Length() const { return static_cast<int32_t>(m_Chars.size()); }
    int32_t Capacity() const { return static_cast<int32_t>(m_Chars.capacity()); }
    // Makes room for at least `capacity` units in all; returns the capacity.
    int32_t EnsureCapacity(int32_t capacity);

    char16_t operator[](int32_t index) const;
    void SetChar(int32_t index, char16_t value);

    StringBuilder& Append(NullableText value) {  // null appends nothing; inline, so the optional
        if (value) AppendUtf8(*value);           // is read where it is made
        return *this;
    }
    StringBuilder& AppendUtf8(std::string_view utf8);
    StringBuilder& Append(std::u16string_view units);
    StringBuilder& Append(char16_t unit);
    StringBuilder& Insert(int32_t index, std::u16string_view units);
    StringBuilder& Remove(int32_t startIndex, int32_t length);
    StringBuilder& Clear();

    std::string ToString() const;
    std::string ToString(int32_t startIndex, int32_t length) const;

    // The units in use; valid until the next change.
    std::u16string_view Chars() const { return m_Chars; }

private:
    std::u16string m_Chars;
};
