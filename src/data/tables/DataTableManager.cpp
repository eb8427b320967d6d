/*
 * Starts the table loads, keeps the bytes unpacked from the blob and feeds them to the table
 * models. A model asks for its bytes through RequestTable, which goes to the manager in the global
 * slot; that answers from the byte cache or starts an asset load. Init must run first, because it
 * sets the language and starts the two text tables needed early. LoadDataTableAsync then starts
 * the rest, and the system models are requested only once the blob has been split into records.
 * Two counters, total and finished, tie these loads to the preload's progress.
 */
#include "src/data/tables/DataTableManager.h"

#include <fmt/format.h>

#include "engine/content/Catalog.h"
#include "engine/core/Console.h"
#include "engine/text/Utf.h"
#include "src/base/platform/RemoteAddress.h"
#include "src/core/EventManager.h"
#include "src/core/FrameworkSlots.h"
#include "src/core/SysEventId.h"
#include "src/data/TableSlots.h"
#include "src/data/tables/AllTypeLocalizationDBModel.h"
#include "src/data/tables/BattlePlotLocalizationDBModel.h"
#include "src/data/tables/EventPlotLocalizationDBModel.h"
#include "src/data/tables/GuidePlotLocalizationDBModel.h"
#include "src/data/tables/LocalizationDBModel.h"
#include "src/data/tables/PlotLocalizationDBModel.h"
#include "src/data/tables/RoleStoryDBModel.h"
#include "src/data/tables/sys/Sys_PrefabDBModel.h"
#include "src/data/tables/sys/Sys_SceneDBModel.h"
#include "src/data/tables/sys/Sys_SceneDetailDBModel.h"
#include "src/data/tables/sys/Sys_UIFormDBModel.h"

using Quarn::Framework;
using Quarn::Tables;

namespace {

constexpr const char* kTableAddress = "Assets/Download/DataTable/{}.bytes";
// The spelling is part of the content address, so changing it here alone would make the load look
// for a different asset.
constexpr const char* kBlobName = "TableMangaers";

void ReportLoaded(const std::string& tableName) {
    if (Framework.Event) Framework.Event->CommonEvent.Dispatch(Quarn::SysEventId::LoadOneDataTableComplete, tableName);
}

}  // namespace

namespace Quarn::DataTableDetail {

// With an empty slot the callback is dropped uncalled: the model keeps the rows it had, and no
// load is counted or reported.
void RequestTable(const std::string& tableName, std::function<void(std::span<const uint8_t>)> load) {
    if (!Tables.DataTable) {
        Engine::Console::Error("data table {}: requested with no data-table manager", tableName);
        return;
    }
    Tables.DataTable->GetDataTableBuffer(tableName, DataTableManager::OnCompelete::From(std::move(load)));
}

// Reads the language at the moment of the call, so a change of language affects only names built
// afterwards.
std::string CurrentLanguageName() {
    return QuarnLanguageName(Framework.CurrLanguage);
}

}  // namespace Quarn::DataTableDetail

DataTableManager::DataTableManager() {
    InitplotDBModel();
}

DataTableManager::~DataTableManager() = default;

// Runs once, from the constructor, so the model accessors return non-null pointers even before a
// load; an unloaded model is just empty.
void DataTableManager::InitplotDBModel() {
    m_localizationDBModel = std::make_shared<Quarn::LocalizationDBModel>();
    m_plotLocalizationDBModel = std::make_shared<Quarn::PlotLocalizationDBModel>();
    m_eventPlotLocalizationDBModel = std::make_shared<Quarn::EventPlotLocalizationDBModel>();
    m_guidePlotLocalizationDBModel = std::make_shared<Quarn::GuidePlotLocalizationDBModel>();
    m_battlePlotLocalizationDBModel = std::make_shared<Quarn::BattlePlotLocalizationDBModel>();
    m_roleStoryDBModel = std::make_shared<Quarn::RoleStoryDBModel>();
    m_allTypeLocalizationDBModel = std::make_shared<Quarn::AllTypeLocalizationDBModel>();
    m_Sys_UIFormDBModel = std::make_shared<Quarn::Sys_UIFormDBModel>();
    m_Sys_SceneDetailDBModel = std::make_shared<Quarn::Sys_SceneDetailDBModel>();
    m_Sys_SceneDBModel = std::make_shared<Quarn::Sys_SceneDBModel>();
    m_sys_PrefabDBModel = std::make_shared<Quarn::Sys_PrefabDBModel>();
}

void DataTableManager::Init() {
    using Quarn::QuarnLanguage;
    // The language has to be settled before the loads below, since text table names end in it. The
    // two mixed values choose the Chinese variant, so "ChineseJapanese" gives Chinese. A name not
    // listed leaves CurrLanguage as it was.
    const std::string& language = GameInfo::RemoteAddress::Language;
    if (language == "Chinese")
        Framework.CurrLanguage = QuarnLanguage::Chinese;
    else if (language == "TraditionalChinese")
        Framework.CurrLanguage = QuarnLanguage::ChineseTraditional;
    else if (language == "ChineseJapanese")
        Framework.CurrLanguage = QuarnLanguage::Chinese;
    else if (language == "TraditionalJapanese")
        Framework.CurrLanguage = QuarnLanguage::ChineseTraditional;
    else if (language == "Japanese")
        Framework.CurrLanguage = QuarnLanguage::Japanese;

    // A cached table would be delivered without passing through StartLoad, and the fixed advance
    // of 2 below would then exceed the loads counted in the total.
    DataAllData.clear();

    // Both loads are async (the cache is empty) and counted as finished in advance: the preload
    // procedure only starts counting events later.
    m_CountingInAdvance = true;
    try {
        m_localizationDBModel->LoadData();
        m_allTypeLocalizationDBModel->LoadData();
    } catch (...) {
        // Left set, the flag would mark later, unrelated loads as counted in advance.
        m_CountingInAdvance = false;
        throw;
    }
    m_CountingInAdvance = false;
    CurrLoadTableCoint += 2;
}

void DataTableManager::LoadDataTableAsync() {
    // Init loads that have not finished yet will be counted by their events after all.
    for (auto& inAdvance : m_InitLoadsInAdvance) {
        if (*inAdvance) --CurrLoadTableCoint;
        *inAdvance = false;
    }
    m_InitLoadsInAdvance.clear();
    // Loads that finished while nobody counted their events (a preload left early, a script's own
    // table between two preloads) count as done; the pending ones are counted by their events.
    CurrLoadTableCoint = TotalTableCount - *m_PendingLoads;

    // Suppose both Init loads were started and one is still pending: the count above becomes 2 - 1
    // = 1. If these five tables miss the cache, they and the blob raise the total to 8, and the
    // seven pending completions bring the count from 1 to 8.
    m_plotLocalizationDBModel->LoadData();
    m_eventPlotLocalizationDBModel->LoadData();
    m_guidePlotLocalizationDBModel->LoadData();
    m_battlePlotLocalizationDBModel->LoadData();
    m_roleStoryDBModel->LoadData();
    // Locking the weak pointer gives null for a manager not owned by a shared_ptr, where
    // shared_from_this would throw.
    if (auto self = weak_from_this().lock())
        AsyncLoadData(kBlobName, OnCompelete::Bind<&DataTableManager::GetDataTableBufferOnCompelete>(self));
    else  // not shared-owned (a manager on the stack): it outlives its loads by contract
        AsyncLoadData(kBlobName,
                      OnCompelete::From([this](std::span<const uint8_t> b) { GetDataTableBufferOnCompelete(b); }));
}

// On a cache hit the callback runs before this returns, and neither the counters nor the load
// event are touched. The span views the cached vector itself, so the callback must not replace or
// clear that entry while reading it.
void DataTableManager::GetDataTableBuffer(const std::string& tableName, OnCompelete onCompelete) {
    if (const auto it = DataAllData.find(tableName); it != DataAllData.end()) {
        if (onCompelete) onCompelete(std::span<const uint8_t>(it->second));
        return;
    }
    AsyncLoadData(tableName, std::move(onCompelete));
}

// Goes past the byte cache even when the table is in it. The flag is true only while Init is
// starting its loads.
void DataTableManager::AsyncLoadData(const std::string& tableName, OnCompelete onCompelete) {
    StartLoad(tableName, std::move(onCompelete), m_CountingInAdvance);
}

void DataTableManager::StartLoad(const std::string& tableName, OnCompelete onCompelete, bool countedInAdvance) {
    // Both counters rise before the load starts, so they already include it whenever its
    // completion runs.
    ++TotalTableCount;
    ++*m_PendingLoads;
    std::shared_ptr<bool> inAdvance;
    if (countedInAdvance) {
        inAdvance = std::make_shared<bool>(true);
        m_InitLoadsInAdvance.push_back(inAdvance);
    }
    auto handle = Engine::Catalog::LoadAssetAsync<Engine::TextAsset>(fmt::format(kTableAddress, tableName));
    // The completion captures the shared flag and pending counter but not the manager, so its own
    // bookkeeping still works if the manager is gone by then.
    handle.Completed([tableName, onCompelete = std::move(onCompelete), inAdvance,
                      pending = m_PendingLoads](const Engine::AsyncOperationHandle<Engine::TextAsset>& done) {
        // Settled before the callback, so that a callback which throws or starts further loads
        // leaves or finds the pending count correct.
        if (inAdvance) *inAdvance = false;
        --*pending;
        auto h = done;
        const auto asset = h.Result();
        if (h.Status() != Engine::AsyncOperationStatus::Succeeded || !asset) {
            Engine::Console::Error("data table {}: cannot load {}: {}", tableName, h.Address(), h.ErrorText());
            Engine::Catalog::Release(h);
            ReportLoaded(tableName);
            return;
        }
        try {
            // The bytes belong to the asset, so the callback must finish with them before the
            // handle is released.
            if (onCompelete) onCompelete(asset->bytes());
        } catch (...) {
            Engine::Catalog::Release(h);
            ReportLoaded(tableName);
            throw;
        }
        Engine::Catalog::Release(h);
        // Dispatched after the callback, so a listener finds the table's bytes already processed.
        ReportLoaded(tableName);
    });
}

void DataTableManager::GetDataTableBufferOnCompelete(std::span<const uint8_t> bytes) {
    MMO_MemoryStream ms;
    ms.Write(bytes, 0, static_cast<int32_t>(bytes.size()));
    ms.SetPosition(0);
    DatableResolver(ms);
}

// A record is an int32 name length, the name, an int32 data length and the data. With a 3-byte
// name and 10 data bytes the cursor goes 0, 4, 7, 11, 21. The cache is not cleared first, so a
// second blob adds to the first and replaces equal names.
void DataTableManager::DatableResolver(MMO_MemoryStream& ms) {
    const int64_t length = ms.Length();
    // Kept in 64 bits, so adding lengths read from the blob cannot overflow before they are
    // compared with the stream's end.
    int64_t cursor = 0;
    int records = 0;
    StaraPivot = 0;
    do {
        DataLen = 0;
        Data.clear();
        TableName.clear();
        ms.SetPosition(cursor);
        const int32_t nameLen = ms.ReadInt();
        cursor += 4;
        // With fewer than four bytes left, the cursor is already past the end; clamping the
        // remainder to 0 then refuses every length but 0.
        if (nameLen < 0 || nameLen > std::max<int64_t>(0, length - cursor)) {
            Engine::Console::Error(
                "table blob: record {} has a name length of {} at offset {} ({} bytes left); {} records kept", records,
                nameLen, cursor - 4, std::max<int64_t>(0, length - cursor), records);
            break;
        }
        std::string name(static_cast<size_t>(nameLen), '\0');
        ms.Read(std::span<uint8_t>(reinterpret_cast<uint8_t*>(name.data()), name.size()), 0, nameLen);
        TableName = Engine::Text::SanitizeUtf8(name);
        // Advances by the raw byte count, because the sanitized name can differ in length.
        cursor += nameLen;
        ms.SetPosition(cursor);
        DataLen = ms.ReadInt();
        cursor += 4;
        if (DataLen < 0 || DataLen > std::max<int64_t>(0, length - cursor)) {
            Engine::Console::Error(
                "table blob: record {} ({}) has a data length of {} at offset {} ({} bytes left); {} records kept",
                records, TableName, DataLen, cursor - 4, std::max<int64_t>(0, length - cursor), records);
            break;
        }
        Data.assign(static_cast<size_t>(DataLen), 0);
        ms.Read(Data, 0, DataLen);
        // Stores a copy under the sanitized name, which is the key lookups must use; of two
        // records with one name, the later wins.
        DataAllData.insert_or_assign(TableName, Data);
        cursor += DataLen;
        StaraPivot = static_cast<int32_t>(cursor);
        ++records;
    } while (cursor < length);
    // After a refused record this lies past the length field just read, not at the end of the last
    // kept record: a bad name length at offset 21 leaves 25.
    StaraPivot = static_cast<int32_t>(std::min<int64_t>(cursor, INT32_MAX));

    // These must follow the loop, since they look for their bytes in the cache it fills. They also
    // run after a broken record, with whatever was kept. The requests go through the global slot,
    // so this manager has to be the one stored there. A name missing from the blob starts an asset
    // load of its own.
    m_Sys_SceneDetailDBModel->LoadData();
    m_Sys_SceneDBModel->LoadData();
    m_Sys_UIFormDBModel->LoadData();
    m_sys_PrefabDBModel->LoadData();
}

// The list is static, so a call on another manager rewrites it too; copy it to keep it. The grade
// bound is inclusive: sceneGrade 2 takes grades 0, 1 and 2 but not 3. A scene without matches
// gives an empty list.
const std::vector<std::shared_ptr<Quarn::Sys_SceneDetailEntity>>& DataTableManager::GetListBySceneId(
    int32_t sceneId, int32_t sceneGrade) {
    m_retLst.clear();
    const auto& rows = m_Sys_SceneDetailDBModel->GetList();
    const size_t count = rows.size();
    for (size_t i = 0; i < count; ++i) {
        const auto& row = rows[i];
        if (row->SceneId == sceneId && row->SceneGrade <= sceneGrade) m_retLst.push_back(row);
    }
    return m_retLst;
}

// The cached blob bytes, the load counters and the other text models stay as they are, so the
// system models can be filled again from the cache without reloading the blob.
void DataTableManager::Clear() {
    m_localizationDBModel->Clear();
    m_Sys_UIFormDBModel->Clear();
    m_Sys_SceneDetailDBModel->Clear();
    m_Sys_SceneDBModel->Clear();
    m_sys_PrefabDBModel->Clear();
}

void DataTableManager::GetDataTable(const std::string&, OnCompelete) {}
