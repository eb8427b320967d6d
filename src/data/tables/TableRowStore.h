#pragma once
// The rows of a table by value, in file order, in pieces that never move: adding rows never moves
// the rows already there, so a pointer to a row stays valid as long as the store. The store also
// keeps the copies of the table bodies whose texts the rows read in place (TableText.h).
//
// One store is the owner that the table's row pointers share (shared_ptr aliasing): a row lives
// as long as the table's store or anyone holding one of its rows.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace Quarn {

template <class P>
class TableRowStore {
public:
    TableRowStore() = default;
    TableRowStore(const TableRowStore&) = delete;
    TableRowStore& operator=(const TableRowStore&) = delete;

    size_t Size() const { return m_Size; }

    // Sizes the pieces for n more rows to come (pieces hold at most kPieceBytes of rows).
    void Reserve(size_t n) { m_Expected = n; }
    // A new row at the end, its fields as the row class initialises them.
    [[gnu::always_inline]] P& Add() {
        if (m_Chunks.empty() || m_Chunks.back().Free() == 0) {
            const size_t rows = std::clamp<size_t>(m_Expected, kMinPieceRows, kPieceRows);
            m_Expected -= std::min(m_Expected, rows);
            m_Chunks.emplace_back(rows);
        }
        ++m_Size;
        return m_Chunks.back().Add();
    }
    // Calls f(row) for each row from index first on, in order.
    template <class F>
    void ForEachFrom(size_t first, F&& f) {
        for (Chunk& c : m_Chunks) {
            if (first >= c.used) {
                first -= c.used;
                continue;
            }
            for (size_t i = first; i < c.used; ++i) f(c.rows[i]);
            first = 0;
        }
    }
    // n bytes (uninitialised) that live as long as the store: where a load puts its texts.
    char* Arena(size_t n) { return m_Arenas.emplace_back(std::make_unique_for_overwrite<char[]>(n)).get(); }

private:
    class Chunk {
    public:
        explicit Chunk(size_t capacity) : rows(std::allocator<P>().allocate(capacity)), cap(capacity) {}
        Chunk(Chunk&& o) noexcept : rows(std::exchange(o.rows, nullptr)), used(o.used), cap(o.cap) {}
        Chunk& operator=(Chunk&&) = delete;
        ~Chunk() {
            if (!rows) return;
            for (size_t i = 0; i < used; ++i) rows[i].P::~P();
            std::allocator<P>().deallocate(rows, cap);
        }
        size_t Free() const { return cap - used; }
        P& Add() {
            P* row = ::new (static_cast<void*>(rows + used)) P;
            ++used;
            return *row;
        }

        P* rows;
        size_t used = 0;
        size_t cap;
    };

    // Pieces small enough to come from the heap's free lists rather than fresh pages of their own.
    static constexpr size_t kPieceBytes = 64 * 1024;
    static constexpr size_t kMinPieceRows = 16;
    static constexpr size_t kPieceRows = std::max<size_t>(kMinPieceRows, kPieceBytes / sizeof(P));

    std::vector<std::unique_ptr<char[]>> m_Arenas;  // outlive the rows that read them
    std::vector<Chunk> m_Chunks;
    size_t m_Size = 0;
    size_t m_Expected = 0;  // rows announced and not yet given room
};

}  // namespace Quarn
