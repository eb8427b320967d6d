#pragma once
// Preload: the start-up loading phase, in six event-driven stages:
//   1 data tables          (one 1002 per finished table load; 1001 once they have all finished)
//   2 JSON indexes         (PNG sheets, JPG sheets, skeleton data: name -> address, in file order)
//   3 sheets and skeletons (at most one load of each kind started per frame)
//   4 start-up templates   (Sys_Prefab rows with IsInitLoad 1, spawned; instances go to PrefabDic;
//                           a spawn the pool cannot make, logged there, counts as done)
//   5 forms                (1, 3, 144, 104, 103 loaded hidden), then the scripts' LoadLuaTable
//   6 script tables        (1003 from the scripts raises PreloadComplete, 1206)
// Every step raises LoadingProgressChange (1101) with one pooled BaseParams: FloatParam1 = the
// stage's total, FloatParam2 = the count done. Leaving raises 1010 and returns the bag to the pool.
//
// Every stage ends exactly once: a stage with nothing to load advances at once, the template
// stage counts its rows before it starts any spawn (a pooled instance may call back at once), and
// late or repeated completions are ignored. Each entry starts from empty counters and lists.
// A malformed index, or one that cannot be loaded, is logged with its address and read as empty.
//
// The collaborators are reached through PreloadServices; FromEntry() wires the entry's managers.

#include "src/base/BaseAction.h"
#include "src/entry/ProcedureBase.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Quarn {

class BaseParams;

// An index read from JSON: name -> address, in the file's order (a repeated name keeps its first
// place and takes the later value).
using PreloadIndex = std::vector<std::pair<std::string, std::string>>;

// Parses an index text; a malformed text or a member that is not a string is written to the
// console with the address and gives an empty index.
PreloadIndex ParsePreloadIndex(std::string_view json, const std::string& address);

struct PreloadServices {
    using Done = std::function<void()>;
    std::function<void()> LoadDataTables;
    std::function<int32_t()> TotalTableCount;
    std::function<int32_t()> LoadedTableCount;
    std::function<int32_t()> BumpLoadedTableCount;  // adds 1, returns the new count
    std::function<void(const std::string& address, std::function<void(std::string)>)> GetFileText;
    std::function<void(const std::string& address, const std::string& name, Done)> LoadSprite;
    std::function<void(const std::string& address, const std::string& name, Done)> LoadSprite2;
    std::function<void(const std::string& address, Done)> LoadSkeleton;
    std::function<std::vector<int32_t>()> InitLoadPrefabIds;
    std::function<void(int32_t prefabId, std::function<void(Engine::GameObject*)>)> Spawn;
    std::function<void(int32_t prefabId, Engine::GameObject*)> StorePrefab;  // unless already held
    std::function<void(int32_t formId, Done)> PreloadForm;
    std::function<void()> LoadLuaTable;

    static PreloadServices FromEntry();
};

class ProcedurePreload : public ProcedureBase {
public:
    struct TpSheetData {
        std::string atlasName;  // the sheet's address
        std::string atlasPath;  // the sheet's name
    };
    enum class Stage { Idle, Tables, Indexes, Sheets, Templates, Forms, ScriptTables, Complete };

    ProcedurePreload();
    explicit ProcedurePreload(PreloadServices services);

    void OnEnter() override;
    void OnUpdate() override;
    void OnLeave() override;

    Stage CurrentStage() const { return m_Stage; }

    float m_TargetProgress = 0;
    float m_CurrProgress = 0;
    std::shared_ptr<BaseParams> m_PreloadParams;
    int32_t PreLoadJsonNum = 0;
    PreloadIndex TpSheetDic, TpSheetDic2, SpineDic;
    std::vector<TpSheetData> tpSheetList, tpSheetList2;
    std::vector<std::string> spineList;

private:
    void LoadOneDataTableComplete(const std::any& userData);
    void OnLoadDataComplete(const std::any& userData);
    void OnLoadLuaDataTableComplete(const std::any& userData);
    void PreloadComplete(const std::any& userData);

    void StartIndexes();
    void OnIndexText(int which, const std::string& text);
    void StartSheets();
    void OnSheetLoaded();
    void TablesMaybeDone();
    void StartTemplates();
    void OnTemplateSpawned(int32_t prefabId, Engine::GameObject* instance);
    void StartForms();
    void OnFormLoaded();
    // Wraps fn so that it runs only while this entry is current and the procedure is alive.
    std::function<void()> Current(std::function<void()> fn);
    void Progress(float total, float done);
    void AddHandlers(bool add);

    PreloadServices m_Services;
    Stage m_Stage = Stage::Idle;
    uint64_t m_Entry = 0;  // bumped on every entry and leave; older callbacks are dropped
};

}  // namespace Quarn
