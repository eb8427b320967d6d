#pragma once
// TextInfo: the text ids of a form and the nodes that show them, for the scripts to localise.
// TextData is one record of it (OnChange does nothing).

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <vector>

struct TextData {
    int32_t TextId = 0;
    Engine::Ref<Engine::Transform> TextNode;
    void OnChange() {}
};
ENGINE_DECLARE_RECORD(TextData);

class TextInfo : public Engine::Component {
public:
    std::vector<TextData> TextList;
};

ENGINE_DECLARE_COMPONENT(TextInfo);
