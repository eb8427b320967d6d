#pragma once
// The engine classes scripts use, registered under CS.Engine: objects, scene objects,
// components and transforms, the math and colour types (with their operators), time, screen,
// application, preferences and the console. Other engine folders (the UI toolkit, tweens) add
// theirs beside their code with the same registry.

namespace Engine {

class ScriptRegistry;

void BindEngineClasses(ScriptRegistry& registry);

}  // namespace Engine
