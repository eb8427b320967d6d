#pragma once
// The file layout of a table row as the list of its fields in file order, each a data member of
// the row whose type gives its file form:
//   int32_t    int32, little-endian
//   uint8_t    one byte (255 when the body has ended)
//   bool       one byte, true only when it is 1
//   TableText  ushort byte count, then that many bytes of UTF-8
//
//   using Layout = TableRowLayout<&Row::Id, &Row::Name, &Row::Kind>;
//   Layout::Read(reader, row);
//
// Read takes a TableRowReader: the unchecked one when the bytes left hold the longest row
// (kMaxBytes; one bounds check a row), the checked one near the end of the body, which reads as
// MMO_MemoryStream does there (missing bytes read as zeros, a text cut short is padded with
// U+0000). Texts are read in place from the table's copy of the body once their UTF-8 is checked;
// a text that is not well-formed is kept in its U+FFFD-mended form instead.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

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
    if (n >= 8) {
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            bits |= w;
        }
        uint64_t last;
        std::memcpy(&last, p + n - 8, 8);  // the tail, overlapping what was read
        bits |= last;
    } else {
        for (size_t i = 0; i < n; ++i) bits |= p[i];
    }
    return (bits & 0x8080808080808080ULL) == 0;
}

}  // namespace TableRowDetail

// Reads fields at a cursor over a table body whose copy starts at `kept` (the copy of the body's
// bytes from position `keptFrom` on).
template <bool kChecked>
class TableRowReader {
public:
    TableRowReader(ByteCursor& in, const uint8_t* kept, size_t keptFrom) : m_In(in), m_Kept(kept), m_KeptFrom(keptFrom) {}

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
        if (kChecked && !m_In.Has(n)) {
            // Cut by the end: the bytes present, then U+0000 for each missing one.
            std::string text(reinterpret_cast<const char*>(m_In.Here()), m_In.Left());
            m_In.Skip(n);
            text.resize(n, '\0');
            if (!Engine::Text::IsWellFormedUtf8(text)) text = Engine::Text::SanitizeUtf8(text);
            field = text;
            return;
        }
        const uint8_t* at = m_In.Here();  // checked here, where the row is being read
        const std::string_view kept(reinterpret_cast<const char*>(m_Kept + (m_In.Position() - m_KeptFrom)), n);
        m_In.SkipUnchecked(n);
        if (TableRowDetail::IsAscii(at, n) || Engine::Text::IsWellFormedUtf8(kept))
            field.ReadInPlace(kept);
        else
            field = Engine::Text::SanitizeUtf8(kept);
    }

    ByteCursor& m_In;
    const uint8_t* m_Kept;
    size_t m_KeptFrom;
};

template <auto... Fields>
struct TableRowLayout {
    static constexpr size_t kMinBytes = (TableRowDetail::FieldForm<TableRowDetail::FieldType<Fields>>::kMin + ...);
    static constexpr size_t kMaxBytes = (TableRowDetail::FieldForm<TableRowDetail::FieldType<Fields>>::kMax + ...);

    template <class Row, class Reader>
    static void Read(Reader& in, Row& row) {
        (in.Read(row.*Fields), ...);
    }
};

}  // namespace Quarn
