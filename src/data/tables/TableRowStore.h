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
    // Adds rows constructed straight into the free room at the end, keeping its place in
    // registers: the count of rows added is written back to the store when a piece fills and when
    // the appender goes (also on an exception). Nothing else may add rows while it lives.
    //   TableRowStore<P>::Appender add(store);
    //   ::new (add.Slot()) P(...); add.Added();
    class Appender {
    public:
        explicit Appender(TableRowStore& store) : m_Store(store) {}
        Appender(const Appender&) = delete;
        Appender& operator=(const Appender&) = delete;
        ~Appender() { Commit(); }

        // Room for one row, uninitialised: construct a P there, then call Added.
        [[gnu::always_inline]] void* Slot() {
            if (m_At == m_End) [[unlikely]]
                NextPiece();
            return m_At;
        }
        // The row at the last Slot is constructed.
        [[gnu::always_inline]] void Added() { ++m_At; }

    private:
        void Commit() {
            if (m_At == nullptr) return;
            Chunk& c = m_Store.m_Chunks.back();
            const size_t added = static_cast<size_t>(m_At - (c.rows + c.used));
            c.used += added;
            m_Store.m_Size += added;
        }
        [[gnu::noinline]] void NextPiece() {
            Commit();
            if (m_Store.m_Chunks.empty() || m_Store.m_Chunks.back().Free() == 0) m_Store.NewPiece();
            Chunk& c = m_Store.m_Chunks.back();
            m_At = c.rows + c.used;
            m_End = c.rows + c.cap;
        }

        TableRowStore& m_Store;
        P* m_At = nullptr;   // the next free slot of the last piece
        P* m_End = nullptr;  // the end of the last piece
    };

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
        P* rows;
        size_t used = 0;
        size_t cap;
    };

    void NewPiece() {
        const size_t rows = std::clamp<size_t>(m_Expected, kMinPieceRows, kPieceRows);
        m_Expected -= std::min(m_Expected, rows);
        m_Chunks.emplace_back(rows);
    }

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
