/*
 * Loads, binds and plays skeleton data on an object's world skeleton. A build first gives back the
 * held path, then either waits for the cache or takes data from the caller, and both routes meet
 * in Bind. spinePath ties the steps together: while it is set, one cache reference is owed to that
 * path. The animation fields are read at the moment of binding, so they must be set before the
 * load completes.
 */
#include "src/ui/SkeletonAnimationHelper.h"

#include "engine/core/Console.h"
#include "engine/core/ScriptErrorLog.h"
#include "src/ui/SkeletonBinding.h"

#include <fmt/format.h>

namespace Quarn::Extension {

SkeletonAnimationHelper::SkeletonAnimationHelper(Engine::GameObject* go) : gameObject(go) {
    if (!go) return;
    _transform = go->transform();
    _skeletonGraphic = go->GetComponent<Engine::SkeletonAnimation>();
}

std::string SkeletonAnimationHelper::Who() const {
    const Engine::GameObject* go = gameObject.Get();
    return fmt::format("SkeletonAnimationHelper on \"{}\"", go ? go->name() : std::string("(none)"));
}

void SkeletonAnimationHelper::Bind(std::shared_ptr<Engine::SkeletonData> data, bool initialize) {
    Engine::SkeletonAnimation* skeleton = _skeletonGraphic.Get();
    if (!skeleton) return;
    skeleton->ClearState();
    BindSkeletonData(*skeleton, std::move(data), initialize, animName, loop, timeScale);
}

void SkeletonAnimationHelper::BuildSkeletonWithFunc(const std::string& skeletonPath, BaseAction<> callback) {
    ReleaseAddressable();
    // The lambda may use this because the request does not run it once the counter owned by
    // m_Request is gone.
    m_Request.Start(skeletonPath, Who(), [this, skeletonPath, callback](std::shared_ptr<Engine::SkeletonData> data) {
        // Recorded ahead of the component check: the load has been counted by now, so a later
        // ReleaseAddressable must find the path even if the component died meanwhile.
        spinePath = skeletonPath;
        if (!_skeletonGraphic.Get()) return;
        Bind(std::move(data), true);
        if (callback)
            Engine::GuardScript([&] { return fmt::format("{}: the callback of building \"{}\"", Who(), skeletonPath); },
                                [&] { callback(); });
    });
}

void SkeletonAnimationHelper::BuildSkeletonDataAsset(std::shared_ptr<Engine::SkeletonData> data,
                                                     const std::string& path, bool Initialize) {
    // Must come before spinePath is overwritten, or the reference to the old path could no longer
    // be given back.
    ReleaseAddressable();
    spinePath = path;
    if (!_skeletonGraphic.Get()) return;
    if (!data) {
        Engine::Console::Error("{}: BuildSkeletonDataAsset without skeleton data; it keeps what it shows", Who());
        return;
    }
    Bind(std::move(data), Initialize);
}

void SkeletonAnimationHelper::ReleaseAddressable() {
    // Comes before the empty check because a request in flight has not set spinePath yet;
    // returning first would let it bind later.
    m_Request.Supersede();
    if (spinePath.empty()) return;
    ReleaseCachedSkeleton(spinePath);
    spinePath.clear();
}

void SkeletonAnimationHelper::AddCompleteEvent(const std::string& eventName, Engine::LuaFunction function,
                                               Engine::LuaValue scope, Engine::LuaValue args) {
    if (auto* skeleton = _skeletonGraphic.Get())
        m_Completes.Add(*skeleton, eventName, std::move(function), std::move(scope), std::move(args));
}

void SkeletonAnimationHelper::PlayAnimation(const std::string& name, bool playLoop, float time) {
    Engine::SkeletonAnimation* skeleton = _skeletonGraphic.Get();
    if (!skeleton || !skeleton->skeletonData()) return;
    skeleton->Initialize(true);
    skeleton->animationState().SetAnimation(0, name, playLoop);
    skeleton->animationState().timeScale = time;
}

void SkeletonAnimationHelper::ChangeAnimationTime(float time) {
    if (auto* skeleton = _skeletonGraphic.Get()) skeleton->animationState().timeScale = time;
}

}  // namespace Quarn::Extension
