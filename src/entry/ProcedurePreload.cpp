/*
 * Runs the preload phase as a chain of stages: data tables, three index files, sheets and
 * skeletons, prefab templates, forms, script tables. Sheets, templates and forms count completions
 * against m_TargetProgress, tables and indexes against counters of their own; the completion that
 * reaches the total starts the next stage. A completion may arrive inside the call that started
 * the load or many frames later, so stage handlers check m_Stage, and callbacks handed to the
 * loaders check m_Entry too. Progress publishes the counts on the event bus.
 * LoadLuaDataTableComplete ends the chain; the phase does not change the procedure itself.
 */
#include "src/entry/ProcedurePreload.h"

#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "src/base/platform/IOUtil.h"
#include "src/core/BaseParams.h"
#include "src/core/ClassObjectPool.h"
#include "src/core/EditorGlobalConfig.h"
#include "src/core/EventManager.h"
#include "src/core/FrameworkSlots.h"
#include "src/core/SysEventId.h"
#include "src/data/tables/DataTableManager.h"
#include "src/data/tables/sys/Sys_PrefabDBModel.h"
#include "src/entry/GameEntry.h"
#include "src/resources/PoolManager.h"
#include "src/script/LuaManager.h"
#include "src/ui/QuarnUIManager.h"
#include "src/ui/UIManager.h"

#include <exception>

#include <fmt/format.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

namespace Quarn {

namespace {
constexpr uint16_t kLeavePreload = 1010;
// StartForms sets its target to 5, the length of this list. Change both together: with a longer
// list the stage would end early, with a shorter one it would never end.
constexpr int32_t kPreloadForms[] = {1, 3, 144, 104, 103};
}  // namespace

// Reads one flat JSON object of strings into name/value pairs, in file order. It is all or
// nothing: a parse error, another root type or a single non-string member is logged and gives an
// empty index, which the caller counts like any other.
PreloadIndex ParsePreloadIndex(std::string_view json, const std::string& address) {
    rapidjson::Document doc;
    // The length is passed because a string_view need not end in a null character.
    doc.Parse(json.data(), json.size());
    if (doc.HasParseError()) {
        Engine::Console::Error(fmt::format("preload index {}: {} at offset {}", address,
                                           rapidjson::GetParseError_En(doc.GetParseError()), doc.GetErrorOffset()));
        return {};
    }
    if (!doc.IsObject()) {
        Engine::Console::Error(fmt::format("preload index {}: not a JSON object", address));
        return {};
    }
    PreloadIndex index;
    const rapidjson::Document& members = doc;
    for (rapidjson::SizeType i = 0; i < members.MemberCount(); ++i) {
        const auto& m = *(members.MemberBegin() + i);
        if (!m.value.IsString()) {
            Engine::Console::Error(
                fmt::format("preload index {}: member \"{}\" is not a string", address, m.name.GetString()));
            return {};
        }
        std::string name(m.name.GetString(), m.name.GetStringLength());
        std::string value(m.value.GetString(), m.value.GetStringLength());
        bool replaced = false;
        // A repeated name keeps its first position and takes the last value:
        // {"a":"1","b":"2","a":"3"} gives a=3, b=2. One name therefore stays one entry and adds
        // one to the sheet total.
        for (auto& [k, v] : index)
            if (k == name) {
                v = value;
                replaced = true;
                break;
            }
        if (!replaced) index.emplace_back(std::move(name), std::move(value));
    }
    return index;
}

PreloadServices PreloadServices::FromEntry() {
    PreloadServices s;
    s.LoadDataTables = [] {
        if (GameEntry::DataTable) GameEntry::DataTable->LoadDataTableAsync();
    };
    // Without a data table manager both counts are 0, so they compare equal and the table stage
    // ends at once.
    s.TotalTableCount = [] { return GameEntry::DataTable ? GameEntry::DataTable->TotalTableCount : 0; };
    s.LoadedTableCount = [] { return GameEntry::DataTable ? GameEntry::DataTable->CurrLoadTableCoint : 0; };
    s.BumpLoadedTableCount = [] { return GameEntry::DataTable ? ++GameEntry::DataTable->CurrLoadTableCoint : 0; };
    s.GetFileText = [](const std::string& address, std::function<void(std::string)> done) {
        // An index that cannot be loaded (logged by the loader) is read as empty.
        IOUtil::GetFileText(address, BaseAction<std::string, std::string>::From([done](std::string text, std::string) {
                                done(std::move(text));
                            }),
                            [done] { done("{}"); });
    };
    s.LoadSprite = [](const std::string& address, const std::string& name, Done done) {
        if (!GameEntry::UI) return;
        // The delivered sheet is ignored here; only the fact that the request finished is counted.
        GameEntry::UI->GetAtals(
            address, name,
            TextureTpSheetManager::OnSheet::From([done = std::move(done)](std::string, auto) { done(); }));
    };
    s.LoadSprite2 = [](const std::string& address, const std::string& name, Done done) {
        if (!GameEntry::UI) return;
        GameEntry::UI->GetAtals2(
            address, name,
            TextureTpSheetManager::OnSheet::From([done = std::move(done)](std::string, auto) { done(); }));
    };
    s.LoadSkeleton = [](const std::string& address, Done done) {
        if (!GameEntry::UI) return;
        GameEntry::UI->LoadDataAssets(
            address, ".asset", UIManager::OnSkeleton::From([done = std::move(done)](std::string, auto) { done(); }));
    };
    // Keeps table order and skips null rows; only IsInitLoad equal to 1 selects a prefab. No table
    // gives an empty list, which sends the template stage straight on to the forms.
    s.InitLoadPrefabIds = [] {
        std::vector<int32_t> ids;
        if (!GameEntry::DataTable || !GameEntry::DataTable->sys_PrefabDBModel()) return ids;
        for (const auto& row : GameEntry::DataTable->sys_PrefabDBModel()->GetList())
            if (row && row->IsInitLoad == 1) ids.push_back(row->Id);
        return ids;
    };
    s.Spawn = [](int32_t prefabId, std::function<void(Engine::GameObject*)> done) {
        if (!GameEntry::Pool) return;
        // A spawn that faults (logged by the pool) counts as done with no instance.
        GameEntry::Pool->GameObjectSpawn(
            prefabId, BaseAction<Engine::Transform*, int32_t>::From([done](Engine::Transform* t, int32_t) {
                done(t ? t->gameObject() : nullptr);
            }),
            [done] { done(nullptr); });
    };
    s.StorePrefab = [](int32_t prefabId, Engine::GameObject* instance) {
        if (!GameEntry::UI || !GameEntry::UI->m_UIManager) return;
        // try_emplace leaves an existing entry alone, so on a later pass through this phase the
        // instance stored first stays in the dictionary.
        GameEntry::UI->m_UIManager->PrefabDic.try_emplace(prefabId, Engine::Ref<Engine::GameObject>(instance));
    };
    s.PreloadForm = [](int32_t formId, Done done) {
        if (GameEntry::UI) GameEntry::UI->PreLoadUIForm(formId, std::any(), BaseAction<>::From(std::move(done)));
    };
    // Runs inside the last form's load completion: a script error stays with the scripts (the
    // script host logs it; the preload then waits for their answer), so the UI manager still
    // finishes that form's load.
    s.LoadLuaTable = [] {
        if (GameEntry::Lua) GameEntry::Lua->PreLoadLuaTable();
    };
    return s;
}

ProcedurePreload::ProcedurePreload() : ProcedurePreload(PreloadServices::FromEntry()) {}

// A service may be left empty: each is tested before it is called, and its step is then skipped.
ProcedurePreload::ProcedurePreload(PreloadServices services) : m_Services(std::move(services)) {}

// Wraps fn so that it runs only while this object lives and is still in the same entry. The weak
// pointer keeps a pending load from holding the procedure alive, while the locked one keeps it
// alive during fn, which captures a bare this. Example: wrapped at entry 5, then left (6) and
// entered again (7), the callback finds 7 and does nothing.
std::function<void()> ProcedurePreload::Current(std::function<void()> fn) {
    std::weak_ptr<ProcedurePreload> weak = std::static_pointer_cast<ProcedurePreload>(shared_from_this());
    return [weak, entry = m_Entry, fn = std::move(fn)] {
        const auto self = weak.lock();
        if (self && self->m_Entry == entry) fn();
    };
}

// One table serves both directions, so a handler added to it is also removed on leaving. Its
// bindings need shared_from_this, so this cannot run from the constructor.
void ProcedurePreload::AddHandlers(bool add) {
    if (!GameEntry::Event) return;
    auto self = std::static_pointer_cast<ProcedurePreload>(shared_from_this());
    auto& bus = GameEntry::Event->CommonEvent;
    const std::pair<uint16_t, CommonEvent::OnActionHandler> handlers[] = {
        {SysEventId::LoadOneDataTableComplete,
         CommonEvent::OnActionHandler::Bind<&ProcedurePreload::LoadOneDataTableComplete>(self)},
        {SysEventId::LoadDataTableComplete,
         CommonEvent::OnActionHandler::Bind<&ProcedurePreload::OnLoadDataComplete>(self)},
        {SysEventId::LoadLuaDataTableComplete,
         CommonEvent::OnActionHandler::Bind<&ProcedurePreload::OnLoadLuaDataTableComplete>(self)},
        {SysEventId::PreloadComplete, CommonEvent::OnActionHandler::Bind<&ProcedurePreload::PreloadComplete>(self)},
    };
    for (const auto& [id, h] : handlers) {
        if (add)
            bus.AddEventListener(id, h);
        else
            bus.RemoveEventListener(id, h);
    }
}

// Writes into one shared parameter object and sends it each time, so a listener that keeps the
// pointer sees later values. After OnLeave has given the object back, this does nothing.
void ProcedurePreload::Progress(float total, float done) {
    if (!m_PreloadParams) return;
    m_PreloadParams->FloatParam1 = total;
    m_PreloadParams->FloatParam2 = done;
    if (GameEntry::Event)
        GameEntry::Event->CommonEvent.Dispatch(SysEventId::LoadingProgressChange, std::any(m_PreloadParams));
}

void ProcedurePreload::OnEnter() {
    ProcedureBase::OnEnter();
    // Makes callbacks from an earlier entry stale before any counter is cleared, so a late load
    // cannot add to the new counts.
    ++m_Entry;
    m_TargetProgress = m_CurrProgress = 0;
    PreLoadJsonNum = 0;
    TpSheetDic.clear();
    TpSheetDic2.clear();
    SpineDic.clear();
    tpSheetList.clear();
    tpSheetList2.clear();
    spineList.clear();
    // Must come before LoadDataTables: tables may finish inside that call, and their events would
    // otherwise find no listener.
    AddHandlers(true);
    m_PreloadParams =
        Framework.ClassObjects ? Framework.ClassObjects->Dequeue<BaseParams>() : std::make_shared<BaseParams>();
    // A pooled object may still hold its last user's values.
    m_PreloadParams->Reset();
    m_Stage = Stage::Tables;
    Progress(4, 0);
    if (m_Services.LoadDataTables) m_Services.LoadDataTables();
    // Nothing started, or everything finished inside the call: the stage ends now.
    TablesMaybeDone();
}

// Ends the table stage through the event rather than by calling StartIndexes, so other listeners
// hear it too. OnLoadDataComplete answers and moves the stage on, after which the check here stops
// a second dispatch.
void ProcedurePreload::TablesMaybeDone() {
    if (m_Stage != Stage::Tables || !m_Services.TotalTableCount || !m_Services.LoadedTableCount) return;
    if (m_Services.LoadedTableCount() == m_Services.TotalTableCount() && GameEntry::Event)
        GameEntry::Event->CommonEvent.Dispatch(SysEventId::LoadDataTableComplete);
}

// This listener is what advances the loaded count: with 12 tables and 2 counted so far, the next
// event reports 3 of 12. The event that makes the counts equal ends the stage.
void ProcedurePreload::LoadOneDataTableComplete(const std::any&) {
    if (m_Stage != Stage::Tables || !m_Services.BumpLoadedTableCount) return;
    const int32_t done = m_Services.BumpLoadedTableCount();
    const int32_t total = m_Services.TotalTableCount ? m_Services.TotalTableCount() : 0;
    Progress(static_cast<float>(total), static_cast<float>(done));
    TablesMaybeDone();
}

void ProcedurePreload::OnLoadDataComplete(const std::any&) {
    // A repeated event would otherwise request the indexes again and upset the count of three.
    if (m_Stage != Stage::Tables) return;
    StartIndexes();
}

void ProcedurePreload::StartIndexes() {
    m_Stage = Stage::Indexes;
    Progress(3, 0);
    const char* addresses[] = {EditorGlobalConfig::atlas_create_json, EditorGlobalConfig::atlas_create_jpg_json,
                               EditorGlobalConfig::spine_create_json};
    for (int which = 0; which < 3; ++which) {
        if (!m_Services.GetFileText) continue;
        std::weak_ptr<ProcedurePreload> weak = std::static_pointer_cast<ProcedurePreload>(shared_from_this());
        // The callback carries which, because the three texts may arrive in any order and each
        // must reach its own dictionary.
        m_Services.GetFileText(addresses[which], [weak, entry = m_Entry, which](std::string text) {
            const auto self = weak.lock();
            if (self && self->m_Entry == entry) self->OnIndexText(which, text);
        });
    }
}

void ProcedurePreload::OnIndexText(int which, const std::string& text) {
    if (m_Stage != Stage::Indexes) return;
    const char* addresses[] = {EditorGlobalConfig::atlas_create_json, EditorGlobalConfig::atlas_create_jpg_json,
                               EditorGlobalConfig::spine_create_json};
    PreloadIndex* dics[] = {&TpSheetDic, &TpSheetDic2, &SpineDic};
    *dics[which] = ParsePreloadIndex(text, addresses[which]);
    // Counted even when the text could not be parsed, so a bad index costs its own entries but
    // does not hold up the stage.
    ++PreLoadJsonNum;
    Progress(3, static_cast<float>(PreLoadJsonNum));
    if (PreLoadJsonNum == 3) StartSheets();
}

// Turns the three indexes into queues that OnUpdate drains. The total is fixed before any load
// starts, so an early completion cannot pass for the last one.
void ProcedurePreload::StartSheets() {
    m_Stage = Stage::Sheets;
    m_TargetProgress = static_cast<float>(TpSheetDic.size() + SpineDic.size() + TpSheetDic2.size());
    m_CurrProgress = 0;
    Progress(m_TargetProgress, 0);
    for (const auto& [name, address] : TpSheetDic) tpSheetList.push_back({address, name});
    for (const auto& [name, address] : TpSheetDic2) tpSheetList2.push_back({address, name});
    for (const auto& [name, address] : SpineDic) spineList.push_back(address);
    // With nothing queued no completion would ever come, so the stage has to be ended here.
    if (m_TargetProgress == 0) StartTemplates();
}

// Starts at most one load from each queue per frame, without waiting for earlier ones. With 2, 1
// and 3 entries the target is 6: the first frame starts three loads, the second two, the third
// one.
void ProcedurePreload::OnUpdate() {
    ProcedureBase::OnUpdate();
    if (m_Stage != Stage::Sheets) return;
    const auto done = [this] { return Current([this] { OnSheetLoaded(); }); };
    if (!tpSheetList.empty()) {
        // Copied and removed before the load starts: erase would invalidate a reference, and a
        // nested call must not find the same entry again.
        const TpSheetData sheet = tpSheetList.front();
        tpSheetList.erase(tpSheetList.begin());
        if (m_Services.LoadSprite) m_Services.LoadSprite(sheet.atlasName, sheet.atlasPath, done());
    }
    // The stage is read again because the load above may have completed inside its call and led to
    // a stage change.
    if (m_Stage == Stage::Sheets && !tpSheetList2.empty()) {
        const TpSheetData sheet = tpSheetList2.front();
        tpSheetList2.erase(tpSheetList2.begin());
        if (m_Services.LoadSprite2) m_Services.LoadSprite2(sheet.atlasName, sheet.atlasPath, done());
    }
    if (m_Stage == Stage::Sheets && !spineList.empty()) {
        const std::string address = spineList.front();
        spineList.erase(spineList.begin());
        if (m_Services.LoadSkeleton) m_Services.LoadSkeleton(address, done());
    }
}

void ProcedurePreload::OnSheetLoaded() {
    if (m_Stage != Stage::Sheets) return;
    ++m_CurrProgress;
    Progress(m_TargetProgress, m_CurrProgress);
    // Both sides are whole-number counts, so comparing them with == is exact.
    if (m_CurrProgress == m_TargetProgress) StartTemplates();
}

void ProcedurePreload::StartTemplates() {
    m_Stage = Stage::Templates;
    m_TargetProgress = m_CurrProgress = 0;
    const std::vector<int32_t> ids =
        m_Services.InitLoadPrefabIds ? m_Services.InitLoadPrefabIds() : std::vector<int32_t>{};
    // Set to the full count before the first spawn. With 3 ids, a spawn that completes at once
    // reports 1 of 3 and leaves the stage open for the other two.
    m_TargetProgress = static_cast<float>(ids.size());
    Progress(m_TargetProgress, m_CurrProgress);
    if (ids.empty()) {
        StartForms();
        return;
    }
    const uint64_t entry = m_Entry;
    for (const int32_t id : ids) {
        // A spawn that completes at once can run listeners that leave the phase or finish the
        // preload; the remaining ids are then not requested.
        if (m_Entry != entry || m_Stage != Stage::Templates || !m_Services.Spawn) break;
        std::weak_ptr<ProcedurePreload> weak = std::static_pointer_cast<ProcedurePreload>(shared_from_this());
        m_Services.Spawn(id, [weak, entry, id](Engine::GameObject* instance) {
            const auto self = weak.lock();
            if (self && self->m_Entry == entry) self->OnTemplateSpawned(id, instance);
        });
    }
}

void ProcedurePreload::OnTemplateSpawned(int32_t prefabId, Engine::GameObject* instance) {
    if (m_Stage != Stage::Templates) return;
    // A failed spawn stores nothing but is still counted below, so one bad prefab does not stop
    // the chain.
    if (instance && m_Services.StorePrefab) m_Services.StorePrefab(prefabId, instance);
    ++m_CurrProgress;
    Progress(m_TargetProgress, m_CurrProgress);
    if (m_CurrProgress == m_TargetProgress) StartForms();
}

void ProcedurePreload::StartForms() {
    m_Stage = Stage::Forms;
    m_TargetProgress = 5;
    m_CurrProgress = 0;
    const uint64_t entry = m_Entry;
    for (const int32_t id : kPreloadForms) {
        if (m_Entry != entry || m_Stage != Stage::Forms || !m_Services.PreloadForm) break;
        m_Services.PreloadForm(id, Current([this] { OnFormLoaded(); }));
    }
}

void ProcedurePreload::OnFormLoaded() {
    if (m_Stage != Stage::Forms) return;
    ++m_CurrProgress;
    Progress(m_TargetProgress, m_CurrProgress);
    if (m_CurrProgress == m_TargetProgress) {
        // Set before the call: if the scripts answer inside it, the stage becomes Complete, and
        // setting it afterwards would undo that.
        m_Stage = Stage::ScriptTables;
        if (m_Services.LoadLuaTable) m_Services.LoadLuaTable();
    }
}

// Accepted in any running stage, not only ScriptTables. Moving to Complete first makes a repeated
// event do nothing, and loads still under way then fail their stage checks.
void ProcedurePreload::OnLoadLuaDataTableComplete(const std::any&) {
    if (m_Stage == Stage::Idle || m_Stage == Stage::Complete) return;
    m_Stage = Stage::Complete;
    if (GameEntry::Event) GameEntry::Event->CommonEvent.Dispatch(SysEventId::PreloadComplete);
}

void ProcedurePreload::PreloadComplete(const std::any&) {
    Engine::Console::Log("预加载完成");
}

// The leave event goes out first, while the handlers and parameters are still in place. Raising
// m_Entry then cuts off pending loads, and Idle makes the stage handlers ignore late calls.
void ProcedurePreload::OnLeave() {
    if (GameEntry::Event) GameEntry::Event->CommonEvent.Dispatch(kLeavePreload);
    ProcedureBase::OnLeave();
    AddHandlers(false);
    ++m_Entry;
    m_Stage = Stage::Idle;
    if (m_PreloadParams) {
        // The pointer is dropped right after the object goes back, so this phase cannot write into
        // it once the pool has handed it to someone else.
        if (Framework.ClassObjects) Framework.ClassObjects->Enqueue(m_PreloadParams);
        m_PreloadParams.reset();
    }
}

}  // namespace Quarn
