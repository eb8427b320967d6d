#pragma once
// Builds data-table bytes for tests: table bodies and the table blob, written with the same
// stream the readers use. Header-only (links with the data library of the test).
//
//   auto body = TableBytes::Body(2, [](MMO_MemoryStream& ms) { ms.WriteInt(7); ... });
//   auto text = TableBytes::TextBody({{5, "Lv.{0}"}, {6, "x"}});
//   auto blob = TableBytes::Blob({{"Sys_Scene", body}, {"B", {}}});

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "src/base/stream/MMO_MemoryStream.h"

namespace TableBytes {

using Bytes = std::vector<uint8_t>;

// Header (row count, one unused word) and whatever writeRows writes.
template <class F>
Bytes Body(int32_t rowCount, F&& writeRows) {
    MMO_MemoryStream ms;
    ms.WriteInt(rowCount);
    ms.WriteInt(0);
    writeRows(ms);
    return ms.ToArray();
}

inline Bytes TextBody(const std::vector<std::pair<int32_t, std::string>>& rows) {
    return Body(static_cast<int32_t>(rows.size()), [&](MMO_MemoryStream& ms) {
        for (const auto& [key, text] : rows) {
            ms.WriteInt(key);
            ms.WriteUTF8String(text);
        }
    });
}

struct Record {
    std::string name;
    Bytes data;
};

inline void AppendRecord(MMO_MemoryStream& ms, int32_t nameLen, const std::string& name, int32_t dataLen,
                         const Bytes& data) {
    ms.WriteInt(nameLen);
    ms.Write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(name.data()), name.size()), 0,
             static_cast<int32_t>(name.size()));
    ms.WriteInt(dataLen);
    ms.Write(data, 0, static_cast<int32_t>(data.size()));
}

inline Bytes Blob(const std::vector<Record>& records) {
    MMO_MemoryStream ms;
    for (const auto& r : records)
        AppendRecord(ms, static_cast<int32_t>(r.name.size()), r.name, static_cast<int32_t>(r.data.size()), r.data);
    return ms.ToArray();
}

}  // namespace TableBytes
