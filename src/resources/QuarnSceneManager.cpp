/*
 * Runs a scene change as a small state machine: Idle, optionally OpeningLoadingForm, then Loading
 * until EndChange. LoadScene checks the request, UnloadCurrentScene clears the old details, and
 * LoadNewScene starts every new one at the same time. Loader callbacks only record progress and
 * completion; OnUpdate, called once a frame, moves the displayed progress and decides when the
 * change is over. Callbacks hold a weak reference to m_Alive and do nothing once the manager is
 * destroyed.
 */
#include "src/resources/QuarnSceneManager.h"

#include "engine/content/Catalog.h"
#include "engine/core/Console.h"
#include "engine/core/Time.h"
#include "src/core/EventManager.h"
#include "src/core/FrameworkSlots.h"
#include "src/core/SysEventId.h"
#include "src/data/TableSlots.h"
#include "src/data/tables/DataTableManager.h"
#include "src/data/tables/sys/Sys_SceneDBModel.h"
#include "src/data/tables/sys/Sys_SceneDetailEntity.h"
#include "src/data/tables/sys/Sys_SceneEntity.h"
#include "src/resources/PoolManager.h"
#include "src/resources/ResourceSlots.h"

#include <algorithm>

namespace Quarn {

namespace {

// Tables that are not loaded yet look the same as a missing row, so LoadScene refuses the change
// in both cases.
std::shared_ptr<Sys_SceneEntity> SceneRow(int32_t id) {
    const auto& tables = Tables.DataTable;
    if (!tables || !tables->Sys_SceneDBModel()) return nullptr;
    return tables->Sys_SceneDBModel()->Get(id);
}

}  // namespace

std::shared_ptr<SceneLoaderRoutine> QuarnSceneManager::TakeRoutine() {
    auto routine = Resources.Pool ? Resources.Pool->DequeueClassObject<SceneLoaderRoutine>()
                                  : std::make_shared<SceneLoaderRoutine>();
    // The list keeps a shared pointer to the routine while its operation runs; GiveBack takes it
    // out again.
    m_SceneLoaderList.push_back(routine);
    return routine;
}

// Pass a shared pointer of your own, not a reference to the list's element: the routine is still
// used after its removal from the list.
void QuarnSceneManager::GiveBack(const std::shared_ptr<SceneLoaderRoutine>& routine) {
    m_SceneLoaderList.remove(routine);
    routine->Reset();
    if (Resources.Pool) Resources.Pool->EnqueueClassObject(routine);
}

void QuarnSceneManager::LoadScene(int32_t sceneId, bool showLoadingForm, BaseAction<> onComplete) {
    if (m_Phase == Phase::OpeningLoadingForm) {
        Engine::Console::Warning("scene {} is not loaded: the change to scene {} is opening its loading form", sceneId,
                                 m_PendingSceneId);
        return;
    }
    if (m_Phase == Phase::Loading) {
        // framework log (silent): 场景{}正在加载中
        return;
    }
    if (sceneId == m_CurrLoadSceneId) {
        // framework log (silent): 正在重复加载场景{}
        return;
    }
    if (!SceneRow(sceneId)) {
        Engine::Console::Error("scene {} has no row in Sys_Scene; nothing is loaded", sceneId);
        return;
    }
    // Taken only after every refusal above, so a refused request leaves nothing to return to the
    // pool and does not disturb the running change's parameter or callback.
    m_CurrLoadingParam =
        Resources.Pool ? Resources.Pool->DequeueClassObject<BaseParams>() : std::make_shared<BaseParams>();
    m_OnComplete = std::move(onComplete);
    if (showLoadingForm && OpenLoadingForm) {
        // Set before the form is asked for, because the form may report itself open within the
        // call, and the callback goes on only in this phase.
        m_Phase = Phase::OpeningLoadingForm;
        m_PendingSceneId = sceneId;
        std::weak_ptr<bool> alive = m_Alive;
        OpenLoadingForm([this, alive, sceneId] {
            // The phase test also makes a repeated report harmless: the first one moves the phase
            // to Loading. The alive test must come first, as m_Phase belongs to the manager.
            if (!alive.expired() && m_Phase == Phase::OpeningLoadingForm) BeginChange(sceneId);
        });
        return;
    }
    BeginChange(sceneId);
}

void QuarnSceneManager::BeginChange(int32_t sceneId) {
    m_CurrProgress = 0;
    m_TargetProgressDic.clear();
    m_Phase = Phase::Loading;
    m_CurrSceneIsLoading = true;
    // The id is recorded only when the change really begins, and it stays after the change ends,
    // which is what makes LoadScene refuse the same scene again.
    m_CurrLoadSceneId = sceneId;
    UnloadCurrentScene();
}

void QuarnSceneManager::UnloadCurrentScene() {
    // With nothing loaded, as on the first change, there is no unload callback to wait for, so
    // loading starts directly.
    if (!CurrSceneEntity || HandleList.empty()) return LoadNewScene();
    // Each handle is unloaded once: the list is emptied as its unloads begin.
    auto handles = std::move(HandleList);
    // A moved-from vector has no guaranteed content; clearing it makes the list surely empty
    // before new handles are added.
    HandleList.clear();
    m_NeedLoadOrUnloadSceneDetailCount = static_cast<int32_t>(handles.size());
    m_CurrLoadOrUnloadSceneDetailCount = 0;
    const size_t total = handles.size();
    std::weak_ptr<bool> alive = m_Alive;
    for (auto& handle : handles) {
        auto routine = TakeRoutine();
        routine->UnLoadScene(handle, SceneLoaderRoutine::OnDone::From(
                                         [this, alive, total](std::shared_ptr<SceneLoaderRoutine> r, SceneHandle) {
                                             if (alive.expired()) return;
                                             // Given back before the count is tested, so the last
                                             // unload's routine is already in the pool when
                                             // LoadNewScene takes its own.
                                             GiveBack(r);
                                             // Only the last unload goes on. With 3 handles the
                                             // callbacks count 1, 2, 3, and the third starts the
                                             // new scene, whatever order they finish in.
                                             if (static_cast<size_t>(++m_CurrLoadOrUnloadSceneDetailCount) != total)
                                                 return;
                                             m_NeedLoadOrUnloadSceneDetailCount = 0;
                                             m_CurrLoadOrUnloadSceneDetailCount = 0;
                                             LoadNewScene();
                                         }));
    }
}

void QuarnSceneManager::LoadNewScene() {
    CurrSceneEntity = SceneRow(m_CurrLoadSceneId);
    Engine::Console::Log("加载新车给={}", m_CurrLoadSceneId);
    m_CurrSceneDetailList.clear();
    if (Tables.DataTable) m_CurrSceneDetailList = Tables.DataTable->GetListBySceneId(m_CurrLoadSceneId, 2);
    // The needed and completed counts are set before any load starts, since a load may finish
    // inside its own LoadScene call.
    m_NeedLoadOrUnloadSceneDetailCount = static_cast<int32_t>(m_CurrSceneDetailList.size());
    m_CompletedDetailCount = 0;
    std::weak_ptr<bool> alive = m_Alive;
    auto details = m_CurrSceneDetailList;
    for (const auto& detail : details) {
        auto routine = TakeRoutine();
        routine->LoadScene(
            detail->Id, std::string(), detail->ScenePath,
            BaseAction<int32_t, float>::From([this, alive](int32_t id, float p) {
                if (!alive.expired()) OnProgressUpdate(id, p);
            }),
            SceneLoaderRoutine::OnDone::From([this, alive](std::shared_ptr<SceneLoaderRoutine> r, SceneHandle h) {
                if (!alive.expired()) OnLoadSceneComplete(r, std::move(h));
            }));
    }
}

void QuarnSceneManager::OnProgressUpdate(int32_t sceneDetailId, float progress) {
    // Keyed by detail id, so a newer report replaces the older one and OnUpdate's sum counts each
    // detail once.
    m_TargetProgressDic[sceneDetailId] = progress;
    Engine::Console::Error("sceneDetailId={}", sceneDetailId);
    Engine::Console::Error("progress={}", progress);
}

void QuarnSceneManager::OnLoadSceneComplete(const std::shared_ptr<SceneLoaderRoutine>& routine, SceneHandle handle) {
    // A fast or cached load reports no progress before it is done: done counts as all of it.
    m_TargetProgressDic[routine->m_SceneDetailId] = 1;
    ++m_CompletedDetailCount;
    if (handle.Status() == Engine::AsyncOperationStatus::Succeeded) {
        // Only succeeded handles are kept, because the next change unloads everything in this
        // list. A failed one is released below instead.
        HandleList.push_back(handle);
    } else {
        Engine::Console::Error("场景加载异常: {}", handle.ErrorText());
        if (handle.IsValid()) Engine::Catalog::Release(handle);
    }
    Engine::Console::Log("加载完毕回调12");
    GiveBack(routine);
}

// Progress is measured in details, from 0 to n, and grows by deltaTime * n, so a full run takes at
// least a second for any number of details. With 2 details and a 0.02 s frame it grows by 0.04, a
// fraction of 0.02.
void QuarnSceneManager::OnUpdate() {
    if (m_Phase != Phase::Loading) return;
    float total = 0;
    for (const auto& [id, progress] : m_TargetProgressDic) total += progress;
    const auto n = static_cast<float>(m_NeedLoadOrUnloadSceneDetailCount);
    // With n = 2, a total of 1.5 is the target itself and the displayed progress waits there; from
    // about 1.8 the target becomes 2, so it can run to the end.
    const float target = total >= 0.9f * n ? n : total;
    // A scene without details has n = 0 and skips this branch, so the division below never sees 0;
    // the change ends in the other branch without an event.
    if (m_CurrProgress < n && m_CurrProgress <= target) {
        m_CurrProgress += Engine::Time::deltaTime() * n;
        m_CurrLoadingParam->IntParam1 = 1;
        m_CurrLoadingParam->FloatParam1 = m_CurrProgress / n;
        // The same parameter object is sent every frame and goes back to the pool at the end, so a
        // listener must read its values at once and not keep it.
        if (Framework.Event)
            Framework.Event->CommonEvent.Dispatch(SysEventId::LoadingProgressChange, std::any(m_CurrLoadingParam));
    } else if (m_CurrProgress >= n && m_CompletedDetailCount >= m_NeedLoadOrUnloadSceneDetailCount) {
        EndChange();
    }
}

void QuarnSceneManager::EndChange() {
    // framework log (silent): 场景加载完毕
    m_Phase = Phase::Idle;
    m_CurrSceneIsLoading = false;
    m_NeedLoadOrUnloadSceneDetailCount = 0;
    m_CurrLoadOrUnloadSceneDetailCount = 0;
    if (m_CurrLoadingParam) {
        m_CurrLoadingParam->Reset();
        if (Resources.Pool) Resources.Pool->EnqueueClassObject(m_CurrLoadingParam);
        // Dropped here once the pool has it, so this manager no longer writes to an object the
        // pool may hand to someone else.
        m_CurrLoadingParam.reset();
    }
    // Moved out and cleared before the call: a LoadScene inside the callback stores a new
    // m_OnComplete, which clearing afterwards would wipe.
    auto done = std::move(m_OnComplete);
    m_OnComplete = nullptr;
    if (done) done();
}

}  // namespace Quarn
