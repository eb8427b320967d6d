#pragma once
// MeshText: a text drawn with one mesh per character, so effects can move its characters one by
// one. It lays out and measures as Text does; the headless engine builds no meshes for it.

#include "engine/content/ComponentDeclare.h"
#include "engine/ui/Text.h"

namespace Engine::UI {

class MeshText : public Text {};

ENGINE_DECLARE_COMPONENT(MeshText);

}  // namespace Engine::UI
