#pragma once
// A forward reader over bytes held elsewhere, for decoding many small records in one pass.
//
// Two kinds of read: the Unchecked ones assume the caller has checked Has(n) for the record in
// hand (one bounds check a record, not one a field); the padded ones follow MMO_MemoryStream's
// rules at the end (missing high bytes read as zero, a read at the end moves nothing). Encoding
// as MMO_MemoryStream's: little-endian integers, one byte per byte.
//
//   ByteCursor in(bytes, 8);
//   if (in.Has(6)) { key = in.IntUnchecked(); n = in.UShortUnchecked(); }

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace Quarn {

class ByteCursor {
public:
    ByteCursor(std::span<const uint8_t> bytes, size_t position)
        : m_Data(bytes.data()), m_Size(bytes.size()), m_Pos(position) {}

    size_t Position() const { return m_Pos; }
    bool AtEnd() const { return m_Pos >= m_Size; }
    size_t Left() const { return m_Pos < m_Size ? m_Size - m_Pos : 0; }
    bool Has(size_t n) const { return n <= Left(); }
    const uint8_t* Here() const { return m_Data + m_Pos; }

    int32_t IntUnchecked() { return static_cast<int32_t>(Little<4>()); }
    uint16_t UShortUnchecked() { return static_cast<uint16_t>(Little<2>()); }
    uint8_t ByteUnchecked() { return m_Data[m_Pos++]; }
    void SkipUnchecked(size_t n) { m_Pos += n; }

    int32_t Int() { return static_cast<int32_t>(Padded<4>()); }
    uint16_t UShort() { return static_cast<uint16_t>(Padded<2>()); }
    // Moves past up to n bytes; returns how many were there.
    size_t Skip(size_t n) {
        const size_t got = n < Left() ? n : Left();
        m_Pos += got;
        return got;
    }

private:
    template <size_t K>
    uint32_t Little() {
        uint32_t v = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&v, m_Data + m_Pos, K);  // one load
        } else {
            for (size_t i = 0; i < K; ++i) v |= static_cast<uint32_t>(m_Data[m_Pos + i]) << (8 * i);
        }
        m_Pos += K;
        return v;
    }
    template <size_t K>
    uint32_t Padded() {
        uint32_t v = 0;
        for (size_t i = 0; i < K && m_Pos < m_Size; ++i) v |= static_cast<uint32_t>(m_Data[m_Pos++]) << (8 * i);
        return v;
    }

    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Pos;
};

}  // namespace Quarn
