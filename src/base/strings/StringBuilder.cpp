#include "src/base/strings/StringBuilder.h"

#include <fmt/format.h>

#include "src/base/stream/StreamExceptions.h"
#include "src/base/strings/Utf16Temp.h"

namespace {

void CheckRange(int32_t start, int32_t length, int32_t size, const char* what) {
    if (start < 0 || length < 0 || start > size || length > size - start)
        throw Quarn::ArgumentOutOfRangeException(fmt::format(
            "StringBuilder.{}: range {}+{} lies outside the {} units of the text", what, start, length, size));
}

}  // namespace

StringBuilder::StringBuilder(int32_t capacity) {
    if (capacity < 0)
        throw Quarn::ArgumentOutOfRangeException(fmt::format("StringBuilder: capacity {} is negative", capacity));
    m_Chars.reserve(static_cast<size_t>(capacity));
}

StringBuilder::StringBuilder(NullableText value, int32_t capacity) : StringBuilder(capacity) {
    Append(value);
}

int32_t StringBuilder::EnsureCapacity(int32_t capacity) {
    if (capacity < 0)
        throw Quarn::ArgumentOutOfRangeException(fmt::format("StringBuilder.EnsureCapacity: {} is negative", capacity));
    if (static_cast<size_t>(capacity) > m_Chars.capacity()) m_Chars.reserve(static_cast<size_t>(capacity));
    return Capacity();
}

char16_t StringBuilder::operator[](int32_t index) const {
    CheckRange(index, 1, Length(), "this[]");
    return m_Chars[static_cast<size_t>(index)];
}

void StringBuilder::SetChar(int32_t index, char16_t value) {
    CheckRange(index, 1, Length(), "this[]");
    m_Chars[static_cast<size_t>(index)] = value;
}

StringBuilder& StringBuilder::AppendUtf8(std::string_view utf8) {
    Utf16Temp::AppendUtf16(m_Chars, utf8);
    return *this;
}

StringBuilder& StringBuilder::Append(std::u16string_view units) {
    m_Chars.append(units);
    return *this;
}

StringBuilder& StringBuilder::Append(char16_t unit) {
    m_Chars.push_back(unit);
    return *this;
}

StringBuilder& StringBuilder::Insert(int32_t index, std::u16string_view units) {
    CheckRange(index, 0, Length(), "Insert");
    m_Chars.insert(static_cast<size_t>(index), units);
    return *this;
}

StringBuilder& StringBuilder::Remove(int32_t startIndex, int32_t length) {
    CheckRange(startIndex, length, Length(), "Remove");
    m_Chars.erase(static_cast<size_t>(startIndex), static_cast<size_t>(length));
    return *this;
}

StringBuilder& StringBuilder::Clear() {
    m_Chars.clear();
    return *this;
}

std::string StringBuilder::ToString() const {
    std::string out;
    out.reserve(m_Chars.size());
    Utf16Temp::AppendUtf8(out, m_Chars);
    return out;
}

std::string StringBuilder::ToString(int32_t startIndex, int32_t length) const {
    CheckRange(startIndex, length, Length(), "ToString");
    std::string out;
    Utf16Temp::AppendUtf8(
        out, std::u16string_view(m_Chars).substr(static_cast<size_t>(startIndex), static_cast<size_t>(length)));
    return out;
}
