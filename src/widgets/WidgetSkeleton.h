#pragma once
// How the widgets drive a character's skeleton: through the skeleton component on the object.
// PlaySkeletonAnimation starts the skeleton over from its data (re-initialised with overwrite),
// sets track 0 to the named animation with the loop flag and the state's time scale to
// timeScale; RestartSkeleton only starts it over. An object without a skeleton component logs a
// warning and nothing plays.

#include <string_view>

namespace Engine {
class GameObject;
}

namespace Quarn::WidgetSkeleton {

void PlaySkeletonAnimation(Engine::GameObject* go, std::string_view animation, bool loop, float timeScale);
void RestartSkeleton(Engine::GameObject* go);

}  // namespace Quarn::WidgetSkeleton
