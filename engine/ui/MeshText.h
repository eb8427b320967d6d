#pragma once
// MeshText: a text drawn with one mesh per character, so effects can move its characters one by
// one. It lays out and measures as Text does; the headless engine builds no meshes for it.

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace Engine::UI {

class MeshText : public Text {};

ENGINE_COMPONENT(MeshText, ENGINE_BASE(Text));

}  // namespace Engine::UI
