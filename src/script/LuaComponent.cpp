/*
 * Turns the table manager's byte view into a rewound stream and runs the caller's callback inside
 * the manager's completion call.
 */
#include "src/script/LuaComponent.h"

#include "src/data/TableSlots.h"
#include "src/data/tables/DataTableManager.h"

namespace Quarn {

void LuaComponent::LoadDataTable(const std::string& tableName,
                                 BaseAction<std::shared_ptr<MMO_MemoryStream>> onConplete) {
    if (!Tables.DataTable) return;
    // Held weakly, so a load that completes after the stream is gone writes nothing and calls
    // nothing.
    std::weak_ptr<MMO_MemoryStream> stream = LoadDataTableMS;
    Tables.DataTable->GetDataTableBuffer(
        tableName, ::DataTableManager::OnCompelete::From([stream, onConplete](std::span<const uint8_t> bytes) {
            auto ms = stream.lock();
            if (!ms) return;
            // Without this, 40 new bytes written over a table of 100 would leave 60 old ones
            // behind them.
            ms->SetLength(0);
            ms->SetPosition(0);
            ms->Write(bytes, 0, static_cast<int32_t>(bytes.size()));
            ms->SetPosition(0);
            if (onConplete) onConplete(ms);
        }));
}

void LuaComponent::Shutdown() {
    LoadDataTableMS->Dispose();
}

}  // namespace Quarn
