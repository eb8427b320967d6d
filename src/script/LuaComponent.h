#pragma once
// LuaComponent (GameEntry::LuaComponent): hands data-table bytes to scripts in one reused
// binary stream. LoadDataTable asks the data-table manager for the table's bytes; when they
// arrive (at once for a table already cached) the stream is emptied, the bytes written, the
// position set to 0 and the callback called with the stream.
//
// The stream is the same object for every load: a script that keeps it past its callback (in a
// coroutine or a timer) sees the next table's bytes once another load completes. Read what you
// need inside the callback.

#include "src/base/BaseAction.h"
#include "src/base/stream/MMO_MemoryStream.h"
#include "src/core/ManagerBase.h"

#include <memory>
#include <string>

namespace Quarn {

class LuaComponent : public ManagerBase {
public:
    std::shared_ptr<MMO_MemoryStream> LoadDataTableMS = std::make_shared<MMO_MemoryStream>();

    void Init() override {}
    void OnUpdate() {}
    void Dispose() {}

    void LoadDataTable(const std::string& tableName, BaseAction<std::shared_ptr<MMO_MemoryStream>> onConplete);
    // Disposes the stream. Nothing in the host calls it.
    void Shutdown();
};

}  // namespace Quarn
