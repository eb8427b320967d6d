#pragma once
// QuarnSceneManager (GameEntry::Scene): changes the game's scene by its row id in Sys_Scene. A
// change unloads the scene details loaded by the change before, loads every detail of the new
// scene (Sys_SceneDetail rows of grade 2 or less, "Assets/Download/Scenes/<ScenePath>.scene",
// each replacing the open scenes), and raises event 1101 (IntParam1 1, FloatParam1 the fraction)
// once a frame with a smoothed progress that needs at least a second from 0 to 1, stops at the
// details' real progress and runs on to the end once that reaches 90%. The caller's callback
// runs once the smoothed progress reached the end and every detail completed.
//
// Refused, without a callback: a change while one runs or while the loading form opens (the
// latter with a console warning), the scene id asked for last (also once that change ended; so
// id 0 can never be the first), and a scene id with no Sys_Scene row (a console error). A detail
// that fails to load is logged ("场景加载异常: ...") and counts as done.
//
// The loading form (form 100) opens through OpenLoadingForm, which the composition root sets to
// the UI manager's OpenUIForm; while it is unset a change asked to show it goes on at once. The
// change never closes the form: the scripts do, once they are done with it.

#include "engine/content/AsyncOperationHandle.h"
#include "engine/content/SceneInstance.h"
#include "src/base/BaseAction.h"
#include "src/core/BaseParams.h"
#include "src/core/ManagerBase.h"
#include "src/resources/SceneLoaderRoutine.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Quarn {

class Sys_SceneEntity;
class Sys_SceneDetailEntity;

class QuarnSceneManager : public ManagerBase {
public:
    enum class Phase { Idle, OpeningLoadingForm, Loading };
    using SceneHandle = SceneLoaderRoutine::SceneHandle;

    std::list<std::shared_ptr<SceneLoaderRoutine>> m_SceneLoaderList;
    std::vector<SceneHandle> HandleList;
    int32_t m_CurrLoadSceneId = 0;
    std::shared_ptr<Sys_SceneEntity> CurrSceneEntity;
    std::vector<std::shared_ptr<Sys_SceneDetailEntity>> m_CurrSceneDetailList;
    int32_t m_NeedLoadOrUnloadSceneDetailCount = 0;
    int32_t m_CurrLoadOrUnloadSceneDetailCount = 0;
    bool m_CurrSceneIsLoading = false;
    float m_CurrProgress = 0;
    std::unordered_map<int32_t, float> m_TargetProgressDic;
    std::shared_ptr<BaseParams> m_CurrLoadingParam;
    BaseAction<> m_OnComplete;

    // Opens the loading form and calls onOpened once it is open (the UI framework's OpenUIForm
    // of form 100 with loading mode "0").
    std::function<void(std::function<void()> onOpened)> OpenLoadingForm;

    void Init() override {}
    void Dispose() {}
    void LoadScene(int32_t sceneId, bool showLoadingForm, BaseAction<> onComplete);
    void OnUpdate();

    Phase CurrentPhase() const { return m_Phase; }

private:
    void BeginChange(int32_t sceneId);
    void UnloadCurrentScene();
    void LoadNewScene();
    void OnProgressUpdate(int32_t sceneDetailId, float progress);
    void OnLoadSceneComplete(const std::shared_ptr<SceneLoaderRoutine>& routine, SceneHandle handle);
    void EndChange();
    std::shared_ptr<SceneLoaderRoutine> TakeRoutine();
    void GiveBack(const std::shared_ptr<SceneLoaderRoutine>& routine);

    Phase m_Phase = Phase::Idle;
    int32_t m_PendingSceneId = 0;
    int32_t m_CompletedDetailCount = 0;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quarn
