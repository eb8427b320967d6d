/*
 * Looks up the skeleton component on an object and restarts it, with or without an animation to
 * play; a null object is passed over silently, a missing component with a warning.
 */
#include "src/widgets/WidgetSkeleton.h"

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace Quarn::WidgetSkeleton {

namespace {
Engine::SkeletonAnimation* SkeletonOf(Engine::GameObject* go) {
    if (!go) return nullptr;
    auto* skeleton = go->GetComponent<Engine::SkeletonAnimation>();
    if (!skeleton) Engine::Console::Warning("\"{}\" has no skeleton component; no animation plays", go->name());
    return skeleton;
}
}  // namespace

void PlaySkeletonAnimation(Engine::GameObject* go, std::string_view animation, bool loop, float timeScale) {
    Engine::SkeletonAnimation* skeleton = SkeletonOf(go);
    if (!skeleton) return;
    // Comes before the track and time scale are set, so that both apply to the restarted state.
    skeleton->Initialize(true);
    skeleton->animationState().SetAnimation(0, animation, loop);
    skeleton->animationState().timeScale = timeScale;
}

void RestartSkeleton(Engine::GameObject* go) {
    if (Engine::SkeletonAnimation* skeleton = SkeletonOf(go)) skeleton->Initialize(true);
}

}  // namespace Quarn::WidgetSkeleton
