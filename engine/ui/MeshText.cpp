#include "engine/ui/MeshText.h"

#include "engine/content/ComponentRegistry.h"

namespace Engine::UI {

ENGINE_COMPONENT(MeshText, ENGINE_BASE(Text));

}  // namespace Engine::UI
