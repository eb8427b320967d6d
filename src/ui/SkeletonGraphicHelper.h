#pragma once
// SkeletonGraphicHelper: what scripts create around an object with a UI skeleton
// (SkeletonGraphic) to load, bind and play it. Its skeleton data comes from the UI manager's
// counted skeleton cache: the helper holds at most one cached path (spinePath) and gives it back
// in ReleaseAddressable / Clear, or when it asks for another.
//
//   local h = CS.Quarn.SkeletonGraphicHelper(go)
//   h.animName, h.loop = 'walk', true
//   h:BuildSkeletonWithFunc('Assets/Download/Spine/Hero', function() ... end)
//   h:AddCompleteEvent('done', function(entry, scope, args) ... end, self, nil)
//
// BuildSkeletonWithFunc(path, callback): gives back the held path, then asks the cache for path
// (SkeletonCacheRequest.h: only the latest request binds; a superseded one gives its reference
// back; a failed one is logged and keeps what is shown). On completion: spinePath = path; with
// the component alive, the data is bound (SkeletonBinding.h, initialising) and then callback
// runs (one that raises is logged with the helper and the path).
// BuildSkeletonDataAsset(data, initialize) gives back the held path and binds data the script
// holds. ReleaseAddressable() and Clear() give back the held path (and make a request in flight
// stale); ClearSkeletonDataAsset() also clears the component's data reference.
// PlayAnimation(name, loop, scale): initialise with overwrite, name on track 0, state time scale;
// PlayAnimation2 the same without initialising; both need the component and bound data.
// ChangeAnimationTime(scale) sets the state's time scale only.
// Handlers: AddEvent / AddCompleteEvent under a name replace an earlier one of that name, taking
// it off the signal (SkeletonHandlerStore.h); nothing without the component.
// Questions: GetAnimationTime(name) the duration, or -1 with the line "动画为空";
// CheckAnimationExist(name); GetCurrentAnimationName(track) ("" for an empty track).
// Without its component (none on the object, or destroyed) every operation does nothing.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/script/LuaValue.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "src/base/BaseAction.h"
#include "src/ui/SkeletonCacheRequest.h"
#include "src/ui/SkeletonHandlerStore.h"

#include <string>

namespace Quarn::Extension {

class SkeletonGraphicHelper {
public:
    explicit SkeletonGraphicHelper(Engine::GameObject* go);

    Engine::Ref<Engine::GameObject> gameObject;
    Engine::Ref<Engine::Transform> _transform;
    Engine::Ref<Engine::SkeletonGraphic> _skeletonGraphic;
    std::string spinePath;
    std::string animName;
    bool loop = false;
    float timeScale = 1;
    // Kept for scripts that set it; the helper never uses it.
    Engine::Ref<Engine::SkeletonAnimation> a;

    void BuildSkeletonWithFunc(const std::string& skeletonPath, BaseAction<> callback);
    void BuildSkeletonDataAsset(std::shared_ptr<Engine::SkeletonData> data, bool Initialize);
    void ClearSkeletonDataAsset();
    void ReleaseAddressable();
    void Clear() { ReleaseAddressable(); }

    void PlayAnimation(const std::string& name, bool loop, float time);
    void PlayAnimation2(const std::string& name, bool loop, float time);
    void ChangeAnimationTime(float time);
    float GetAnimationTime(const std::string& name) const;
    std::string GetCurrentAnimationName(int trackIndex) const;
    bool CheckAnimationExist(const std::string& animName) const;

    void AddEvent(const std::string& eventName, Engine::LuaFunction function, Engine::LuaValue scope,
                  Engine::LuaValue args);
    void RemoveEvent(const std::string& eventName) { m_Events.Remove(eventName); }
    void RemoveAllEvent() { m_Events.RemoveAll(); }
    void AddCompleteEvent(const std::string& eventName, Engine::LuaFunction function, Engine::LuaValue scope,
                          Engine::LuaValue args);
    void RemoveCompleteEvent(const std::string& eventName) { m_Completes.Remove(eventName); }
    void RemoveAllCompleteEvent() { m_Completes.RemoveAll(); }

private:
    std::string Who() const;
    void Play(const std::string& name, bool loop, float time, bool initialize);

    SkeletonHandlerStore m_Events{SkeletonHandlerStore::Signal::Event, "SkeletonGraphicHelper"};
    SkeletonHandlerStore m_Completes{SkeletonHandlerStore::Signal::Complete, "SkeletonGraphicHelper"};
    SkeletonCacheRequest m_Request;
};

}  // namespace Quarn::Extension
