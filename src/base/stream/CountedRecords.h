#pragma once
// The "count, then records" bodies of the content files (data tables, the version list, the asset
// catalogue): a record count, then that many records. A count that runs past the data stops at
// the end with one console error, "<source>: <count> <records> announced, the data ends after
// <read>", and keeps the records read so far.
//
//   const int32_t count = ms.ReadInt();
//   ReadCountedRecords(ms, count, "VersionFile.bytes", "records", [&](int32_t i) { ... });

#include <cstdint>
#include <string_view>

#include "engine/core/Console.h"
#include "src/base/stream/MMO_MemoryStream.h"

namespace Quarn {

// The console error of a count that runs past the data, for readers that walk the records themselves.
inline void ReportCountedRecordsEnd(std::string_view source, int32_t count, std::string_view records, int32_t read) {
    Engine::Console::Error("{}: {} {} announced, the data ends after {}", source, count, records, read);
}

// Calls readRecord(index) for each of the count records that begins before the end of ms.
// Returns how many were read.
template <class ReadRecord>
int32_t ReadCountedRecords(MMO_MemoryStream& ms, int32_t count, std::string_view source, std::string_view records,
                           ReadRecord&& readRecord) {
    for (int32_t i = 0; i < count; ++i) {
        if (ms.Position() >= ms.Length()) {
            ReportCountedRecordsEnd(source, count, records, i);
            return i;
        }
        readRecord(i);
    }
    return count < 0 ? 0 : count;
}

}  // namespace Quarn
