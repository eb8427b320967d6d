#pragma once
// SkeletonAnimationHelper: SkeletonGraphicHelper (see there) for an object with a world skeleton
// (SkeletonAnimation), with completion handlers only. Binding clears the component's state
// first. BuildSkeletonDataAsset(data, path, initialize) gives back the held path, then records
// path as the held one (the script took that reference from the cache) and binds data.
// skeletonDataAsset is kept for scripts; the helper never uses it.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/script/LuaValue.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "src/base/BaseAction.h"
#include "src/ui/SkeletonCacheRequest.h"
#include "src/ui/SkeletonHandlerStore.h"

#include <string>

namespace Quarn::Extension {

class SkeletonAnimationHelper {
public:
    explicit SkeletonAnimationHelper(Engine::GameObject* go);

    Engine::Ref<Engine::GameObject> gameObject;
    Engine::Ref<Engine::Transform> _transform;
    Engine::Ref<Engine::SkeletonAnimation> _skeletonGraphic;
    std::shared_ptr<Engine::SkeletonData> skeletonDataAsset;
    std::string spinePath;
    std::string animName;
    bool loop = false;
    float timeScale = 1;
    Engine::Ref<Engine::SkeletonAnimation> a;

    void BuildSkeletonWithFunc(const std::string& skeletonPath, BaseAction<> callback);
    void BuildSkeletonDataAsset(std::shared_ptr<Engine::SkeletonData> data, const std::string& path, bool Initialize);
    void ReleaseAddressable();
    void Clear() { ReleaseAddressable(); }
    void AddCompleteEvent(const std::string& eventName, Engine::LuaFunction function, Engine::LuaValue scope,
                          Engine::LuaValue args);
    void PlayAnimation(const std::string& name, bool loop, float time);
    void ChangeAnimationTime(float time);

private:
    std::string Who() const;
    void Bind(std::shared_ptr<Engine::SkeletonData> data, bool initialize);

    SkeletonHandlerStore m_Completes{SkeletonHandlerStore::Signal::Complete, "SkeletonAnimationHelper"};
    SkeletonCacheRequest m_Request;
};

}  // namespace Quarn::Extension
