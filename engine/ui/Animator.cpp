/*
 * Registers Animator as a component; the class adds no behaviour here.
 */
#include "engine/ui/Animator.h"

#include "engine/content/ComponentRegistry.h"

namespace Engine {

ENGINE_COMPONENT(Animator);

}  // namespace Engine
