/*
 * Registers the volume component with its two plain fields, and names new profiles.
 */
#include "engine/ui/PostProcessProfile.h"

#include "engine/content/ComponentRegistry.h"

#include <utility>

namespace Engine {

ENGINE_COMPONENT(PostProcessVolume, ENGINE_FIELD(isGlobal), ENGINE_FIELD(weight));

PostProcessProfile::PostProcessProfile(std::string name) {
    SetName(std::move(name));
}

}  // namespace Engine
