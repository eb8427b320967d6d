/*
 * Loads, binds and plays skeleton data on a UI skeleton, and answers questions about its
 * animations. Builds release the held path first and end in BindSkeletonData, which reads
 * animName, loop and timeScale as they stand at that moment. spinePath is set when a cached load
 * completes and emptied on release, so it marks the one reference this helper owes the cache. The
 * play methods act on the component's state directly and leave those fields alone.
 */
#include "src/ui/SkeletonGraphicHelper.h"

#include "engine/core/Console.h"
#include "engine/core/ScriptErrorLog.h"
#include "src/ui/SkeletonBinding.h"

#include <fmt/format.h>

namespace Quarn::Extension {

SkeletonGraphicHelper::SkeletonGraphicHelper(Engine::GameObject* go) : gameObject(go) {
    if (!go) return;
    _transform = go->transform();
    _skeletonGraphic = go->GetComponent<Engine::SkeletonGraphic>();
}

std::string SkeletonGraphicHelper::Who() const {
    const Engine::GameObject* go = gameObject.Get();
    return fmt::format("SkeletonGraphicHelper on \"{}\"", go ? go->name() : std::string("(none)"));
}

void SkeletonGraphicHelper::BuildSkeletonWithFunc(const std::string& skeletonPath, BaseAction<> callback) {
    ReleaseAddressable();
    m_Request.Start(skeletonPath, Who(), [this, skeletonPath, callback](std::shared_ptr<Engine::SkeletonData> data) {
        // The reference is already counted here, so the path is kept even when the component is
        // gone and nothing gets bound; the callback does not run in that case.
        spinePath = skeletonPath;
        // Looked up on completion, not when the request starts, because the object may be
        // destroyed while the load is pending.
        Engine::SkeletonGraphic* skeleton = _skeletonGraphic.Get();
        if (!skeleton) return;
        BindSkeletonData(*skeleton, std::move(data), true, animName, loop, timeScale);
        if (callback)
            Engine::GuardScript([&] { return fmt::format("{}: the callback of building \"{}\"", Who(), skeletonPath); },
                                [&] { callback(); });
    });
}

void SkeletonGraphicHelper::BuildSkeletonDataAsset(std::shared_ptr<Engine::SkeletonData> data, bool Initialize) {
    // Leaves spinePath empty, and it stays so: this data belongs to the caller, and a later
    // ReleaseAddressable gives nothing back for it. The held path is released even when data turns
    // out to be null.
    ReleaseAddressable();
    Engine::SkeletonGraphic* skeleton = _skeletonGraphic.Get();
    if (!skeleton) return;
    if (!data) {
        Engine::Console::Error("{}: BuildSkeletonDataAsset without skeleton data; it keeps what it shows", Who());
        return;
    }
    BindSkeletonData(*skeleton, std::move(data), Initialize, animName, loop, timeScale);
}

void SkeletonGraphicHelper::ClearSkeletonDataAsset() {
    ReleaseAddressable();
    if (auto* skeleton = _skeletonGraphic.Get()) skeleton->SetSkeletonData(nullptr);
}

void SkeletonGraphicHelper::ReleaseAddressable() {
    // Done even with no path held, since a pending load has not set spinePath yet and would
    // otherwise still bind.
    m_Request.Supersede();
    if (spinePath.empty()) return;
    ReleaseCachedSkeleton(spinePath);
    // Emptying the path keeps a second call from giving back the same reference twice.
    spinePath.clear();
}

void SkeletonGraphicHelper::Play(const std::string& name, bool playLoop, float time, bool initialize) {
    Engine::SkeletonGraphic* skeleton = _skeletonGraphic.Get();
    if (!skeleton || !skeleton->skeletonData()) return;
    // Must precede SetAnimation, because initialising with overwrite starts the tracks over and
    // would discard the new entry.
    if (initialize) skeleton->Initialize(true);
    skeleton->animationState().SetAnimation(0, name, playLoop);
    // time is a speed factor, not seconds: 2 plays twice as fast. It is not stored in timeScale,
    // so the next build that binds data sets the state back to that field's value.
    skeleton->animationState().timeScale = time;
}

void SkeletonGraphicHelper::PlayAnimation(const std::string& name, bool playLoop, float time) {
    Play(name, playLoop, time, true);
}

void SkeletonGraphicHelper::PlayAnimation2(const std::string& name, bool playLoop, float time) {
    Play(name, playLoop, time, false);
}

void SkeletonGraphicHelper::ChangeAnimationTime(float time) {
    if (auto* skeleton = _skeletonGraphic.Get()) skeleton->animationState().timeScale = time;
}

float SkeletonGraphicHelper::GetAnimationTime(const std::string& name) const {
    const Engine::SkeletonGraphic* skeleton = _skeletonGraphic.Get();
    const Engine::Animation* animation =
        skeleton && skeleton->skeletonData() ? skeleton->skeletonData()->FindAnimation(name) : nullptr;
    // A missing component, missing data and an unknown name all end here, so -1 does not tell the
    // caller which it was.
    if (!animation) {
        Engine::Console::Log("动画为空");
        return -1;
    }
    return animation->duration;
}

std::string SkeletonGraphicHelper::GetCurrentAnimationName(int trackIndex) const {
    auto* skeleton = _skeletonGraphic.Get();
    if (!skeleton) return {};
    auto entry = skeleton->animationState().GetCurrent(trackIndex);
    return entry ? entry->AnimationName() : std::string();
}

bool SkeletonGraphicHelper::CheckAnimationExist(const std::string& name) const {
    const Engine::SkeletonGraphic* skeleton = _skeletonGraphic.Get();
    return skeleton && skeleton->skeletonData() && skeleton->skeletonData()->FindAnimation(name);
}

void SkeletonGraphicHelper::AddEvent(const std::string& eventName, Engine::LuaFunction function, Engine::LuaValue scope,
                                     Engine::LuaValue args) {
    if (auto* skeleton = _skeletonGraphic.Get())
        m_Events.Add(*skeleton, eventName, std::move(function), std::move(scope), std::move(args));
}

void SkeletonGraphicHelper::AddCompleteEvent(const std::string& eventName, Engine::LuaFunction function,
                                             Engine::LuaValue scope, Engine::LuaValue args) {
    if (auto* skeleton = _skeletonGraphic.Get())
        m_Completes.Add(*skeleton, eventName, std::move(function), std::move(scope), std::move(args));
}

}  // namespace Quarn::Extension
