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
// left can hold (at least 4 bytes a row), so a false count cannot force a large allocation.
// A negative row count reads no rows, with one console error naming the table (the table is
// then empty, as with a count of 0; the UI manager, for one, falls back to its built-in rows).

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Console.h"
#include "src/base/stream/CountedRecords.h"
#include "src/base/stream/MMO_MemoryStream.h"
#include "src/data/tables/DataTableEntityBase.h"

namespace Quarn {

namespace DataTableDetail {
// Hands the named table's bytes to load through GameEntry::DataTable (GetDataTableBuffer).
void RequestTable(const std::string& tableName, std::function<void(std::span<const uint8_t>)> load);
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

    // The row list itself; callers must not change it.
    const std::vector<std::shared_ptr<P>>& GetList() const { return m_List; }
    // The row with that id, or null.
    std::shared_ptr<P> Get(int32_t id) const {
        const auto it = m_Dic.find(id);
        return it == m_Dic.end() ? nullptr : it->second;
    }
    virtual void Clear() {
        m_Dic.clear();
        m_List.clear();
    }

protected:
    // Reads the body header, then calls readRow for each row that begins before the end.
    template <class ReadRow>
    void ReadRows(MMO_MemoryStream& ms, ReadRow&& readRow) {
        ReadRowsReserving(
            ms, kMinRowBytes,
            [this](size_t rows) {
                m_List.reserve(m_List.size() + rows);
                m_Dic.reserve(m_Dic.size() + rows);
            },
            readRow);
    }
    // The same, for a model that keeps its rows elsewhere: reserve(n) makes room for n more rows,
    // n being the count capped by the bytes left / minRowBytes.
    template <class Reserve, class ReadRow>
    void ReadRowsReserving(MMO_MemoryStream& ms, size_t minRowBytes, Reserve&& reserve, ReadRow&& readRow) {
        const int32_t count = ms.ReadInt();
        ms.ReadInt();  // second header word, unused
        if (count < 0) {
            Engine::Console::Error("data table {}: a row count of {}; no rows are read", DataTableName(), count);
            return;
        }
        const int64_t left = ms.Length() - ms.Position();
        if (count > 0 && left > 0)
            reserve(std::min(static_cast<size_t>(count), (static_cast<size_t>(left) + minRowBytes - 1) / minRowBytes));
        ReadCountedRecords(ms, count, "data table " + DataTableName(), "rows", [&](int32_t) { readRow(ms); });
    }
    static constexpr size_t kMinRowBytes = sizeof(int32_t);  // the Id
    void AddRow(std::shared_ptr<P> row) {
        m_Dic[row->Id] = row;
        m_List.push_back(std::move(row));
    }

    std::vector<std::shared_ptr<P>> m_List;
    std::unordered_map<int32_t, std::shared_ptr<P>> m_Dic;
};

}  // namespace Quarn
