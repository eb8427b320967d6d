#pragma once
// The engine classes scripts use, registered under CS.Engine: objects, scene objects,
// components and transforms, the math and colour types (with their operators), time, screen,
// application, preferences and the console. The other engine classes scripts see are bound by
// the host's subsystems that hand them out (the UI toolkit, tweens and skeletons by the UI
// subsystem), with the same registry.

namespace Engine {

class ScriptRegistry;

void BindEngineClasses(ScriptRegistry& registry);

}  // namespace Engine
