#pragma once
// CustomParameters: a general-purpose component set on object templates: integers, transforms
// and objects for the scripts, and the flags the width-scaling adaptation reads. Its start and
// per-frame hooks do nothing. The list of text components joins these fields once the UI
// toolkit has its text component.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <vector>

namespace Quarn {

class CustomParameters : public Engine::Component {
public:
    std::vector<int32_t> IntParameters;
    std::vector<Engine::Ref<Engine::Transform>> NodeList;
    std::vector<Engine::Ref<Engine::GameObject>> GameObjectList;
    int32_t CurIndex = 0;

    bool DoNotScale = false;
    bool ScaleExceptX = false;
    bool ScaleExceptY = false;
    bool OnlyScaleX = false;
    bool OnlyScaleY = false;
    bool MoveTopByScale = false;
    bool MoveBottomByScale = false;
    bool MoveTop = false;
    bool MoveBottom = false;
    bool ScaleMaxMin = false;
    bool ScaleMinMax = false;
};

ENGINE_DECLARE_COMPONENT(CustomParameters);

}  // namespace Quarn
