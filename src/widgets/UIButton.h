#pragma once
// UIButton: a button with a long-press callback. A press (pointer down) that lasts longer than
// m_LongPressCD seconds of real time runs onLongPress once, on the first frame past that time;
// releasing and pressing again arms it again. Index and m_CD count the first five long presses
// of the button's life (Index up to 6, m_CD down by 100 each); ClickCD is for scripts only.
// onPointDwon and onPointUp run after the button's own press handling. A callback that raises is
// written to the console with the button's name, and the press ends as if it had returned.

#include "engine/content/ComponentDeclare.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "src/base/BaseAction.h"
#include "src/ui/ILongPressButton.h"

#include <cstdint>

namespace Quarn {

class UIButton : public Engine::UI::Button, public ILongPressButton {
public:
    float ClickCD = 0.5f;
    float m_LongPressCD = 0.3f;
    int32_t Index = 1;
    float m_CD = 570;
    bool isClickDown = false;
    float m_lastInputDownTime = 0;
    bool IsLong = false;
    BaseAction<> onPointDwon;
    BaseAction<> onPointUp;
    BaseAction<> onLongPress;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void SetCallback(BaseAction<> onLongPressCallback) override;

protected:
    void Update() override;

private:
    void Run(const BaseAction<>& callback, const char* what);
};

ENGINE_DECLARE_COMPONENT(UIButton);

}  // namespace Quarn
