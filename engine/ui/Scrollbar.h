#pragma once
// Scrollbar: a value from 0 to 1 along a direction, the position a scroll view shows. Setting
// value clamps it and runs onValueChanged when it changed; SetValueWithoutNotify is the same
// without the listeners (the scroll view uses it to follow its content).

#include "engine/content/ComponentDeclare.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine::UI {

class Scrollbar : public Selectable {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Direction direction = Direction::BottomToTop;
    float size = 0.2f;  // the handle's share of the track, 0 to 1
    UIEvent<float> onValueChanged;

    float value() const { return m_Value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);

private:
    float m_Value = 0;
};

ENGINE_DECLARE_COMPONENT(Scrollbar);

}  // namespace Engine::UI
