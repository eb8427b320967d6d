#pragma once
// Animator: plays an object's authored animation. The headless engine does not model the clips;
// its presence and its enabled switch are what components read (an enabled animator places the
// parts it animates itself).

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"

namespace Engine {

class Animator : public Component {};

ENGINE_DECLARE_COMPONENT(Animator);

}  // namespace Engine
