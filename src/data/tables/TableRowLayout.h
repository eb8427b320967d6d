#pragma once
// The file layout of a table row as the list of its fields in file order, each a data member of
// the row whose type gives its file form:
//   int32_t    int32, little-endian
//   uint8_t    one byte (255 when the body has ended)
//   bool       one byte, true only when it is 1
//   TableText  ushort byte count, then that many bytes of UTF-8
//
//   using Layout = TableRowLayout<&Row::Id, &Row::Name, &Row::Kind>;
//   P& row = Layout::Construct<P>(reader, slot);
//
// Read takes a TableRowReader: the unchecked one while the bytes left hold the longest row and
// 15 more (kMaxBytes + 15; one bounds check a row), the checked one near the end of the body,
// which reads as MMO_MemoryStream does there (missing bytes read as zeros, a text cut short is
// padded with U+0000). Each text is copied into the table's arena for the load, its UTF-8
// checked as it is copied (the ASCII test) or after (the full check), and read in place there; a
// text that is not well-formed is kept in its U+FFFD-mended form instead.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/text/Utf.h"
#include "src/base/stream/ByteCursor.h"
#include "src/data/tables/TableText.h"

namespace Quarn {

namespace TableRowDetail {

template <class V>
struct FieldForm;
template <>
struct FieldForm<int32_t> {
    static constexpr size_t kMin = 4, kMax = 4;
};
template <>
struct FieldForm<uint8_t> {
    static constexpr size_t kMin = 1, kMax = 1;
};
template <>
struct FieldForm<bool> {
    static constexpr size_t kMin = 1, kMax = 1;
};
template <>
struct FieldForm<TableText> {
    static constexpr size_t kMin = 2, kMax = 2 + UINT16_MAX;
};

template <class C, class V>
V FieldOf(V C::*);
template <auto F>
using FieldType = decltype(FieldOf(F));

// No byte of [p, p + n) has its high bit set.
inline bool IsAscii(const uint8_t* p, size_t n) {
    uint64_t bits = 0;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        bits |= w;
    }
    for (; i < n; ++i) bits |= p[i];
    return (bits & 0x8080808080808080ULL) == 0;
}

// Copies n bytes and tells whether they are all ASCII, in 16-byte steps that may read and write
// up to 15 bytes past the n (both sides must have that room; the bytes written past are junk).
inline bool CopyCheckingAscii(char* to, const uint8_t* from, size_t n) {
#ifdef __SSE2__
    __m128i any = _mm_setzero_si128();
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), v);
        any = _mm_or_si128(any, v);
    }
    int high = _mm_movemask_epi8(any);
    if (i < n) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), v);
        high |= _mm_movemask_epi8(v) & ((1 << (n - i)) - 1);
    }
    return high == 0;
#else
    std::memcpy(to, from, n);
    return IsAscii(from, n);
#endif
}

}  // namespace TableRowDetail

// Reads fields from a table body (its own cursor over `body`), putting texts one after another
// into an arena from `texts` on (room for every text byte left in the body and 15 more), where
// the row reads them in place.
template <bool kChecked>
class TableRowReader {
public:
    TableRowReader(std::span<const uint8_t> body, size_t position, char* texts)
        : m_In(body, position), m_Texts(texts) {}

    const ByteCursor& Cursor() const { return m_In; }
    char* Texts() const { return m_Texts; }

    template <class V>
    void Read(V& field) {
        if constexpr (std::is_same_v<V, int32_t>) {
            field = kChecked ? m_In.Int() : m_In.IntUnchecked();
        } else if constexpr (std::is_same_v<V, uint8_t>) {
            field = Byte();
        } else if constexpr (std::is_same_v<V, bool>) {
            field = Byte() == 1;
        } else {
            static_assert(std::is_same_v<V, TableText>, "a field type with no file form");
            Text(field);
        }
    }

private:
    uint8_t Byte() {
        if constexpr (kChecked)
            if (m_In.AtEnd()) return 0xFF;
        return m_In.ByteUnchecked();
    }
    void Text(TableText& field) {
        const size_t n = kChecked ? m_In.UShort() : m_In.UShortUnchecked();
        if (n == 0) return field.Clear();
        if (kChecked && !m_In.Has(n)) return Cut(field, n);
        bool ascii;
        if constexpr (kChecked) {
            std::memcpy(m_Texts, m_In.Here(), n);  // near the end: no reading past the body
            ascii = TableRowDetail::IsAscii(m_In.Here(), n);
        } else {
            ascii = TableRowDetail::CopyCheckingAscii(m_Texts, m_In.Here(), n);
        }
        m_In.SkipUnchecked(n);
        const std::string_view text(m_Texts, n);
        if (ascii || Engine::Text::IsWellFormedUtf8(text)) {
            field.ReadInPlace(text);
            m_Texts += n;
        } else {
            field = Engine::Text::SanitizeUtf8(text);
        }
    }
    // A text cut by the end: the bytes present, then U+0000 for each missing one.
    void Cut(TableText& field, size_t n) {
        std::string text(reinterpret_cast<const char*>(m_In.Here()), m_In.Left());
        m_In.Skip(n);
        text.resize(n, '\0');
        if (!Engine::Text::IsWellFormedUtf8(text)) text = Engine::Text::SanitizeUtf8(text);
        field = text;
    }

    ByteCursor m_In;
    char* m_Texts;
};

template <auto... Fields>
struct TableRowLayout {
    static constexpr size_t kMinBytes = (TableRowDetail::FieldForm<TableRowDetail::FieldType<Fields>>::kMin + ...);
    static constexpr size_t kMaxBytes = (TableRowDetail::FieldForm<TableRowDetail::FieldType<Fields>>::kMax + ...);

    // Reads one row's fields, then makes the row at `at` (uninitialised room for a Row) from them:
    // the row is written once, in one go, and a read that throws leaves no row behind.
    template <class Row, class Reader>
    [[gnu::always_inline]] static Row& Construct(Reader& in, void* at) {
        return Construct<Row>(in, at, std::index_sequence_for<TableRowDetail::FieldType<Fields>...>());
    }

private:
    template <class Row, class Reader, size_t... I>
    [[gnu::always_inline]] static Row& Construct(Reader& in, void* at, std::index_sequence<I...>) {
        std::tuple<TableRowDetail::FieldType<Fields>...> values;
        (in.Read(std::get<I>(values)), ...);  // in file order
        Row* row = ::new (at) Row;
        ((row->*Fields = std::move(std::get<I>(values))), ...);
        return *row;
    }
};

}  // namespace Quarn
