#pragma once
// DataTableManager (GameEntry::DataTable): loads the data tables by content address
// ("Assets/Download/DataTable/{name}.bytes"), keeps the bytes of the table blob "TableMangaers"
// by table name, builds the host's table models and hands raw table bytes to whoever asks.
//
//   Init                 language from the channel table; the main and the all-type text tables
//   LoadDataTableAsync   the five story text tables and the blob, then the system tables from it
//   GetDataTableBuffer   bytes at once from the blob, else after an async load
//
// Every finished async load dispatches LoadOneDataTableComplete (1002) with the table name; the
// preload procedure counts those events against TotalTableCount. Init's two loads count as done
// in advance; if the preload phase starts (LoadDataTableAsync) while they are still pending, the
// advance is taken back, so the counts meet exactly once, after the last load, in either order.
// LoadDataTableAsync also counts as done every earlier load that has finished (TotalTableCount
// less the loads still pending): loads whose events nobody counted (a preload left before they
// arrived, a script's own table load between two preloads) never keep a later preload waiting.
//
// A failed load writes a console error with the address and still dispatches 1002, without
// calling back. A callback that throws still gets its asset released and 1002 dispatched; the
// error then goes on to the engine, which logs it.
//
// The blob is outside input: a negative name or data length, or one past the remaining bytes,
// ends the read with a console error and keeps the records read so far.
//
// The models are declared in namespace Quarn; the properties below carry the models' own names,
// as scripts know them.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "src/base/BaseAction.h"
#include "src/base/stream/MMO_MemoryStream.h"
#include "src/core/ManagerBase.h"

namespace Quarn {
class LocalizationDBModel;
class PlotLocalizationDBModel;
class EventPlotLocalizationDBModel;
class GuidePlotLocalizationDBModel;
class BattlePlotLocalizationDBModel;
class RoleStoryDBModel;
class AllTypeLocalizationDBModel;
class Sys_PrefabDBModel;
class Sys_UIFormDBModel;
class Sys_SceneDetailDBModel;
class Sys_SceneDBModel;
class Sys_SceneDetailEntity;
}  // namespace Quarn

class DataTableManager : public Quarn::ManagerBase, public std::enable_shared_from_this<DataTableManager> {
public:
    // Receives a table's bytes; they are valid for the call.
    using OnCompelete = Quarn::BaseAction<std::span<const uint8_t>>;

    DataTableManager();
    ~DataTableManager() override;

    void Init() override;
    virtual void Dispose() {}

    void LoadDataTableAsync();
    void GetDataTableBuffer(const std::string& tableName, OnCompelete onCompelete);
    void AsyncLoadData(const std::string& tableName, OnCompelete onCompelete);
    // The shared list of the scene's detail rows with a grade up to sceneGrade, in table order.
    // The same list on every call, valid until the next call.
    const std::vector<std::shared_ptr<Quarn::Sys_SceneDetailEntity>>& GetListBySceneId(int32_t sceneId,
                                                                                       int32_t sceneGrade);
    // Empties the main text model and the four system models.
    void Clear();
    // Offered to scripts; does nothing and never calls back.
    void GetDataTable(const std::string& tableName, OnCompelete onCompelete);

    void GetDataTableBufferOnCompelete(std::span<const uint8_t> bytes);
    void DatableResolver(MMO_MemoryStream& ms);

    const std::shared_ptr<Quarn::LocalizationDBModel>& localizationDBModel() const { return m_localizationDBModel; }
    const std::shared_ptr<Quarn::PlotLocalizationDBModel>& plotLocalizationDBModel() const {
        return m_plotLocalizationDBModel;
    }
    const std::shared_ptr<Quarn::EventPlotLocalizationDBModel>& eventPlotLocalizationDBModel() const {
        return m_eventPlotLocalizationDBModel;
    }
    const std::shared_ptr<Quarn::GuidePlotLocalizationDBModel>& guidePlotLocalizationDBModel() const {
        return m_guidePlotLocalizationDBModel;
    }
    const std::shared_ptr<Quarn::BattlePlotLocalizationDBModel>& battlePlotLocalizationDBModel() const {
        return m_battlePlotLocalizationDBModel;
    }
    const std::shared_ptr<Quarn::RoleStoryDBModel>& roleStoryDBModel() const { return m_roleStoryDBModel; }
    const std::shared_ptr<Quarn::AllTypeLocalizationDBModel>& allTypeLocalizationDBModel() const {
        return m_allTypeLocalizationDBModel;
    }
    const std::shared_ptr<Quarn::Sys_PrefabDBModel>& sys_PrefabDBModel() const { return m_sys_PrefabDBModel; }
    const std::shared_ptr<Quarn::Sys_UIFormDBModel>& Sys_UIFormDBModel() const { return m_Sys_UIFormDBModel; }
    const std::shared_ptr<Quarn::Sys_SceneDetailDBModel>& Sys_SceneDetailDBModel() const {
        return m_Sys_SceneDetailDBModel;
    }
    const std::shared_ptr<Quarn::Sys_SceneDBModel>& Sys_SceneDBModel() const { return m_Sys_SceneDBModel; }

    int32_t TotalTableCount = 0;
    int32_t CurrLoadTableCoint = 0;
    // Table bytes by name, from the blob. Exists (empty) from construction.
    std::unordered_map<std::string, std::vector<uint8_t>> DataAllData;
    int32_t StaraPivot = 0;
    std::string TableName;
    int32_t DataLen = 0;
    std::vector<uint8_t> Data;

    static inline std::vector<std::shared_ptr<Quarn::Sys_SceneDetailEntity>> m_retLst;

private:
    void InitplotDBModel();
    void StartLoad(const std::string& tableName, OnCompelete onCompelete, bool countedInAdvance);

    std::shared_ptr<Quarn::LocalizationDBModel> m_localizationDBModel;
    std::shared_ptr<Quarn::PlotLocalizationDBModel> m_plotLocalizationDBModel;
    std::shared_ptr<Quarn::EventPlotLocalizationDBModel> m_eventPlotLocalizationDBModel;
    std::shared_ptr<Quarn::GuidePlotLocalizationDBModel> m_guidePlotLocalizationDBModel;
    std::shared_ptr<Quarn::BattlePlotLocalizationDBModel> m_battlePlotLocalizationDBModel;
    std::shared_ptr<Quarn::RoleStoryDBModel> m_roleStoryDBModel;
    std::shared_ptr<Quarn::AllTypeLocalizationDBModel> m_allTypeLocalizationDBModel;
    std::shared_ptr<Quarn::Sys_UIFormDBModel> m_Sys_UIFormDBModel;
    std::shared_ptr<Quarn::Sys_SceneDetailDBModel> m_Sys_SceneDetailDBModel;
    std::shared_ptr<Quarn::Sys_SceneDBModel> m_Sys_SceneDBModel;
    std::shared_ptr<Quarn::Sys_PrefabDBModel> m_sys_PrefabDBModel;

    // One flag per Init load: true while it is pending and CurrLoadTableCoint counts it in advance.
    std::vector<std::shared_ptr<bool>> m_InitLoadsInAdvance;
    bool m_CountingInAdvance = false;  // set while Init starts its two loads
    // Async loads started and not yet finished; shared with their completions.
    std::shared_ptr<int32_t> m_PendingLoads = std::make_shared<int32_t>(0);
};
