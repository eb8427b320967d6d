// Fuzzes the table blob and the table bodies: the input is resolved as a blob (whose records may
// replace the system tables, so their bodies are read too), then read as a body by every model.
// Every row a model kept is reached by its id and its texts are read: each must be well-formed
// UTF-8, and must stay readable after the model is cleared.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>

#include "engine/core/Console.h"
#include "engine/text/Utf.h"
#include "src/core/FrameworkSlots.h"
#include "src/data/TableSlots.h"
#include "src/data/tables/AllTypeLocalizationDBModel.h"
#include "src/data/tables/DataTableManager.h"
#include "src/data/tables/LocalizationDBModel.h"
#include "src/data/tables/sys/Sys_PrefabDBModel.h"
#include "src/data/tables/sys/Sys_SceneDBModel.h"
#include "src/data/tables/sys/Sys_SceneDetailDBModel.h"
#include "src/data/tables/sys/Sys_UIFormDBModel.h"

namespace {

void CheckText(std::string_view text) {
    if (!Engine::Text::IsWellFormedUtf8(text)) std::abort();
}

// Reads every row of the model; returns the rows so they can be read again past a Clear.
template <class Model, class Texts>
auto Walk(Model& model, Texts texts) {
    auto rows = model.GetList();  // a copy of the list: its rows outlive a Clear
    for (const auto& row : rows) {
        if (!model.Get(row->Id)) std::abort();
        texts(*row);
    }
    return rows;
}

}  // namespace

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

    const auto scene = [](const auto& r) { CheckText(r.SceneName); };
    const auto detail = [](const auto& r) { CheckText(r.ScenePath); };
    const auto form = [](const auto& r) {
        for (std::string_view t : {r.Desc.View(), r.Name.View(), r.SystemId.View(), r.buttonPath.View(),
                                   r.AssetPath_Chinese.View(), r.AssetPath_Enlish.View(), r.AssetPath_Japanese.View(),
                                   r.AssetPath_Korean.View(), r.AssetPath_ChineseTraditional.View()})
            CheckText(t);
    };
    const auto prefab = [](const auto& r) {
        for (std::string_view t : {r.Desc.View(), r.LevelPivotPre.View(), r.AssetPath.View()}) CheckText(t);
    };
    const auto scenes = Walk(*tables->Sys_SceneDBModel(), scene);
    const auto details = Walk(*tables->Sys_SceneDetailDBModel(), detail);
    const auto forms = Walk(*tables->Sys_UIFormDBModel(), form);
    const auto prefabs = Walk(*tables->sys_PrefabDBModel(), prefab);
    tables->Clear();
    for (const auto& r : scenes) scene(*r);
    for (const auto& r : details) detail(*r);
    for (const auto& r : forms) form(*r);
    for (const auto& r : prefabs) prefab(*r);

    Quarn::Tables.DataTable.reset();
    return 0;
}
