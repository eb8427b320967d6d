#pragma once
// Base of a loaded table: rows in file order (repeats kept) and by Id (the later row wins).
// T is the concrete model (it plays no part in behaviour), P its row type.
//
// A table body is: int32 row count, one int32 read and ignored, then the rows in the model's own
// layout (LoadList). LoadData asks the data-table manager for the bytes (at once from the table
// blob, or after an async load) and appends what it reads: it does not clear first.
//
// Bodies come from content: a row count larger than the rows present stops where a row would
// begin at or past the end (one console error); a row that begins before the end is still added,
// its missing fields read as zeros. Room is reserved from the count, capped by the rows the bytes
// left can hold (at least the row layout's shortest row), so a false count cannot force a large
// allocation. A negative row count reads no rows, with one console error naming the table (the
// table is then empty, as with a count of 0; the UI manager, for one, falls back to its built-in
// rows).
//
// Storage: the rows live by value in one store (TableRowStore.h) with one arena of texts per
// load, their texts read in place from it. Ids sit in one vector sorted by id, one
// entry per id. Rows reach callers as shared_ptr<P> sharing ownership of the store: no allocation
// per row, and a row held anywhere keeps its store (and the texts it reads) alive, also past a
// Clear, which only drops the table's own hold on it (the next load starts a new store). GetList's list of those
// pointers is made when it is asked for after a load (once per row: rows never move), not while decoding.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Console.h"
#include "src/base/stream/ByteCursor.h"
#include "src/base/stream/CountedRecords.h"
#include "src/base/stream/MMO_MemoryStream.h"
#include "src/data/tables/DataTableEntityBase.h"
#include "src/data/tables/TableRowLayout.h"
#include "src/data/tables/TableRowStore.h"

namespace Quarn {

namespace DataTableDetail {
// Hands the named table's bytes to load through GameEntry::DataTable (GetDataTableBuffer).
void RequestTable(const std::string& tableName, std::function<void(std::span<const uint8_t>)> load);
// An allocator whose containers leave elements they add without a value unset (as `new T`
// does), for room that is written before it is read.
template <class T>
struct DefaultInitAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = DefaultInitAllocator<U>;
    };
    template <class U>
    void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... A>
    void construct(U* at, A&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<A>(args)...);
    }
};
}  // namespace DataTableDetail

template <class T, class P>
class DataTableDBModelBase : public std::enable_shared_from_this<DataTableDBModelBase<T, P>> {
public:
    DataTableDBModelBase() = default;
    DataTableDBModelBase(const DataTableDBModelBase&) = delete;
    DataTableDBModelBase& operator=(const DataTableDBModelBase&) = delete;
    virtual ~DataTableDBModelBase() = default;

    // The table's name, also the last part of its content address.
    virtual std::string DataTableName() const = 0;
    // Reads a table body and fills the model.
    virtual void LoadList(MMO_MemoryStream& ms) = 0;

    // The stream made over the bytes lives only for the call; an error in LoadList goes on to the caller.
    // A shared-owned model is held weakly by a pending load: one dropped meanwhile reads nothing.
    void LoadData() {
        auto weak = this->weak_from_this();
        const bool shared = !weak.expired();
        DataTableDetail::RequestTable(DataTableName(), [this, weak, shared](std::span<const uint8_t> bytes) {
            const auto keep = weak.lock();
            if (shared && !keep) return;
            LoadBytes(bytes);
        });
    }
    void LoadBytes(std::span<const uint8_t> bytes) {
        auto ms = MMO_MemoryStream::ReadOnly(bytes);
        LoadList(ms);
    }

    // The row list itself, in file order; callers must not change it. The same list object on
    // every call, brought up to date with the rows loaded since the last call.
    const std::vector<std::shared_ptr<P>>& GetList() const {
        if (m_Store && m_List.size() < m_Store->Size()) {
            m_List.reserve(m_Store->Size());
            m_Store->ForEachFrom(m_List.size(), [this](P& row) { m_List.emplace_back(m_Store, &row); });
        }
        return m_List;
    }
    // The row with that id, or null.
    std::shared_ptr<P> Get(int32_t id) const {
        const auto it =
            std::lower_bound(m_Ids.begin(), m_Ids.end(), id, [](const IdEntry& e, int32_t key) { return e.id < key; });
        if (it == m_Ids.end() || it->id != id) return nullptr;
        return std::shared_ptr<P>(m_Store, it->row);
    }
    virtual void Clear() {
        m_Ids.clear();
        m_List.clear();
        m_Store.reset();
    }

protected:
    // Reads the body header (the row count and an unused word); a negative count is logged, the
    // stream moved past the header, and returned for the caller to read no rows.
    int32_t ReadRowCount(ByteCursor& in, MMO_MemoryStream& ms) const {
        const int32_t count = in.Int();
        in.Int();  // second header word, unused
        if (count < 0) {
            Engine::Console::Error("data table {}: a row count of {}; no rows are read", DataTableName(), count);
            ms.SetPosition(static_cast<int64_t>(in.Position()));
        }
        return count;
    }

    // Reads the body header, then one row of the layout for each row that begins before the end.
    template <class Layout>
    void ReadRows(MMO_MemoryStream& ms) {
        ByteCursor in(ms.Bytes(), static_cast<size_t>(ms.Position()));
        const int32_t count = ReadRowCount(in, ms);
        if (count < 0) return;
        const size_t left = in.Left();
        if (count == 0 || left == 0) {
            if (count > 0) ReportCountedRecordsEnd("data table " + DataTableName(), count, "rows", 0);
            ms.SetPosition(static_cast<int64_t>(in.Position()));
            return;
        }
        if (!m_Store) m_Store = std::make_shared<TableRowStore<P>>();
        TableRowStore<P>& store = *m_Store;
        char* const texts = store.Arena(left + 15);  // every text byte left, and the copy's overrun
        const size_t room = std::min<size_t>(count, (left + Layout::kMinBytes - 1) / Layout::kMinBytes);
        store.Reserve(room);
        const size_t firstNew = m_Ids.size();
        // Room for an id a row, filled through a pointer, cut to the rows read when done. A row
        // takes at least its shortest length or ends the body, so no more than `room` rows begin
        // before the end; the loops stop there all the same.
        m_Ids.resize(firstNew + room);
        const auto limit = static_cast<int32_t>(room);
        IdEntry* const ids = m_Ids.data() + firstNew;

        bool ordered = true;
        int32_t last = firstNew > 0 ? m_Ids.back().id : 0;
        int32_t i = 0;
        const struct CutIds {
            std::vector<IdEntry, DataTableDetail::DefaultInitAllocator<IdEntry>>& ids;
            size_t size;
            const int32_t& read;
            ~CutIds() {  // also when a read throws; after a merge, nothing is left to cut
                if (ids.size() > size + static_cast<size_t>(read)) ids.resize(size + static_cast<size_t>(read));
            }
        } cut{m_Ids, firstNew, i};
        // Inlined, so that the reader's cursor stays in registers across the row.
        typename TableRowStore<P>::Appender add(store);
        const auto addRow = [&](auto& reader) __attribute__((always_inline)) {
            P& row = Layout::template Construct<P>(reader, add.Slot());
            add.Added();
            ordered &= (i == 0 && firstNew == 0) || row.Id > last;
            last = row.Id;
            ids[i] = {row.Id, &row};
            ++i;
        };
        // While the longest row fits in what is left, one check a row; then a check a field.
        TableRowReader<false> fast(ms.Bytes(), in.Position(), texts);
        while (i < limit && fast.Cursor().Has(Layout::kMaxBytes + 15)) addRow(fast);
        TableRowReader<true> checked(ms.Bytes(), fast.Cursor().Position(), fast.Texts());
        while (i < count) {
            if (checked.Cursor().AtEnd() || i == limit) {
                ReportCountedRecordsEnd("data table " + DataTableName(), count, "rows", i);
                break;
            }
            addRow(checked);
        }
        ms.SetPosition(static_cast<int64_t>(checked.Cursor().Position()));
        if (!ordered) {
            m_Ids.resize(firstNew + static_cast<size_t>(i));
            MergeIds();
        }
    }

private:
    struct IdEntry {
        int32_t id;
        P* row;
    };
    // Puts the ids in order, keeping the later of two rows with one id.
    void MergeIds() {
        // Earlier rows stand before later ones, and a stable sort keeps that order within an id.
        std::stable_sort(m_Ids.begin(), m_Ids.end(), [](const IdEntry& a, const IdEntry& b) { return a.id < b.id; });
        size_t kept = 0;
        for (size_t i = 0; i < m_Ids.size(); ++i) {
            if (i + 1 < m_Ids.size() && m_Ids[i + 1].id == m_Ids[i].id) continue;  // a later row follows
            m_Ids[kept++] = m_Ids[i];
        }
        m_Ids.resize(kept);
    }

    std::shared_ptr<TableRowStore<P>> m_Store;                                   // null until the first row
    std::vector<IdEntry, DataTableDetail::DefaultInitAllocator<IdEntry>> m_Ids;  // sorted by id, one per id
    mutable std::vector<std::shared_ptr<P>> m_List;                              // GetList's pointers, made on demand
};

}  // namespace Quarn
