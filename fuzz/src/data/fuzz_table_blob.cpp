// Fuzzes the table blob and the table bodies: the input is resolved as a blob (whose records may
// replace the system tables, so their bodies are read too), then read as a body by every model.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/Console.h"
#include "src/core/FrameworkSlots.h"
#include "src/data/TableSlots.h"
#include "src/data/tables/AllTypeLocalizationDBModel.h"
#include "src/data/tables/DataTableManager.h"
#include "src/data/tables/LocalizationDBModel.h"
#include "src/data/tables/sys/Sys_PrefabDBModel.h"
#include "src/data/tables/sys/Sys_SceneDBModel.h"
#include "src/data/tables/sys/Sys_SceneDetailDBModel.h"
#include "src/data/tables/sys/Sys_UIFormDBModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Engine::Console::SetEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::span<const uint8_t> bytes(data, size);

    auto tables = std::make_shared<DataTableManager>();
    Quarn::Tables.DataTable = tables;
    // Present from the start, so resolving never starts a content load; the blob may replace them.
    const std::vector<uint8_t> empty(8, 0);
    for (const char* name : {"Sys_SceneDetail", "Sys_Scene", "Sys_UIForm", "Sys_Prefab"})
        tables->DataAllData[name] = empty;
    auto ms = MMO_MemoryStream::ReadOnly(bytes);
    tables->DatableResolver(ms);

    tables->Clear();
    tables->localizationDBModel()->LoadBytes(bytes);
    tables->allTypeLocalizationDBModel()->LoadBytes(bytes);
    tables->Sys_SceneDetailDBModel()->LoadBytes(bytes);
    tables->Sys_SceneDBModel()->LoadBytes(bytes);
    tables->Sys_UIFormDBModel()->LoadBytes(bytes);
    tables->sys_PrefabDBModel()->LoadBytes(bytes);
    tables->GetListBySceneId(1, 2);

    Quarn::Tables.DataTable.reset();
    return 0;
}
