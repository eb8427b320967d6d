#pragma once
// SceneLoaderRoutine: loads or unloads one scene detail for the scene manager. Pooled; its
// loading runs as a routine on the entry component, reports the load's percent every frame and
// calls back once the load is done (successfully or not).

#include "engine/content/AsyncOperationHandle.h"
#include "engine/content/SceneInstance.h"
#include "engine/core/Routine.h"
#include "src/base/BaseAction.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Quarn {

class SceneLoaderRoutine : public std::enable_shared_from_this<SceneLoaderRoutine> {
public:
    using SceneHandle = Engine::AsyncOperationHandle<Engine::SceneInstance>;
    using OnDone = BaseAction<std::shared_ptr<SceneLoaderRoutine>, SceneHandle>;

    static constexpr const char* kFolder = "Assets/Download/Scenes/";
    static constexpr const char* kExtension = ".scene";

    BaseAction<int32_t, float> OnProgressUpdate;
    OnDone OnLoadSceneComplete;
    OnDone OnUnLoadSceneComplete;
    int32_t m_SceneDetailId = 0;

    // sceneName is not used.
    void LoadScene(int32_t sceneDetailId, const std::string& sceneName, const std::string& scenePath,
                   BaseAction<int32_t, float> onProgressUpdate, OnDone onLoadSceneComplete);
    // Begins the unload (the load's handle released with it) and calls back at once.
    void UnLoadScene(SceneHandle handle, OnDone onUnLoadSceneComplete);
    void Reset();

private:
    static Engine::Routine Run(std::shared_ptr<SceneLoaderRoutine> self, SceneHandle handle);
};

}  // namespace Quarn
