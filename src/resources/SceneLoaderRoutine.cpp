/*
 * Wraps one asynchronous scene load or unload and reports to the callbacks it was given. LoadScene
 * stores them and starts Run, which polls the handle once a frame until it is done or failed;
 * UnLoadScene needs no polling and calls back before it returns.
 */
#include "src/resources/SceneLoaderRoutine.h"

#include "engine/content/Catalog.h"
#include "engine/core/Console.h"
#include "src/core/FrameworkSlots.h"

namespace Quarn {

void SceneLoaderRoutine::Reset() {
    OnProgressUpdate = nullptr;
    OnLoadSceneComplete = nullptr;
    OnUnLoadSceneComplete = nullptr;
}

void SceneLoaderRoutine::LoadScene(int32_t sceneDetailId, const std::string&, const std::string& scenePath,
                                   BaseAction<int32_t, float> onProgressUpdate, OnDone onLoadSceneComplete) {
    Engine::Console::Log("加载场景");
    Reset();
    OnProgressUpdate = std::move(onProgressUpdate);
    OnLoadSceneComplete = std::move(onLoadSceneComplete);
    m_SceneDetailId = sceneDetailId;
    auto handle = Engine::Catalog::LoadSceneAsync(std::string(kFolder) + scenePath + kExtension,
                                                  Engine::LoadSceneMode::Single, true, 100);
    // Run holds a shared pointer to this object, so it outlives the load even if its other owners
    // let go. The object must therefore already be owned by a shared_ptr.
    Engine::StartRoutine(Framework.Host, Run(shared_from_this(), handle));
}

Engine::Routine SceneLoaderRoutine::Run(std::shared_ptr<SceneLoaderRoutine> self, SceneHandle handle) {
    for (;;) {
        if (handle.IsDone() || handle.Status() == Engine::AsyncOperationStatus::Failed) {
            // A failed load is reported too: the manager counts it as done.
            auto done = self->OnLoadSceneComplete;
            // Called through a copy, because the manager's callback gives the routine back, and
            // the Reset in there clears the member while the call is still running.
            if (done) done(self, handle);
            if (handle.Status() == Engine::AsyncOperationStatus::Succeeded) Engine::Console::Log("场景加载完毕");
            co_return;
        }
        const float progress = handle.Percent();
        if (progress >= 0.9f) Engine::Console::Error("OnProgressUpdate progress");
        if (self->OnProgressUpdate) self->OnProgressUpdate(self->m_SceneDetailId, progress);
        Engine::Console::Log("进度: {}", progress);
        co_await Engine::NextFrame{};
    }
}

void SceneLoaderRoutine::UnLoadScene(SceneHandle handle, OnDone onUnLoadSceneComplete) {
    Reset();
    OnUnLoadSceneComplete = std::move(onUnLoadSceneComplete);
    Engine::Console::Error("UnLoadScene");
    Engine::Catalog::UnloadSceneAsync(handle, true);
    // Copied for the same reason as in Run: the callback may Reset this object.
    auto done = OnUnLoadSceneComplete;
    if (done) done(shared_from_this(), handle);
}

}  // namespace Quarn
