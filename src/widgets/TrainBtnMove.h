#pragma once
// TrainBtnMove: one tab button of the training screen ("Btn1" .. "Btn5"). A click on a lowered
// tab (state 1) raises it (its icon "Btn" slides to local y 60 in 0.1 s, then its "Arrow" and
// "Btn/RatioBg" show), calls the first script function with its arguments and lowers the other
// tabs; a click on the raised tab (state 2) calls the second script function with an empty
// array, but not during a sweep of the sibling "AllTrainBtn". Missing children are skipped.
// Script functions that raise are logged with the button's name and the click goes on.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/EventInterfaces.h"
#include "src/base/BaseAction.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class RectTransform;
namespace UI {
class Button;
}
}  // namespace Engine

namespace Quarn {

class AllTrainBtn;

class TrainBtnMove : public Engine::Component,
                     public Engine::IPointerDownHandler,
                     public Engine::IPointerExitHandler,
                     public Engine::IPointerUpHandler {
public:
    // A script function taking an object array.
    using LuaFunction = BaseAction<std::vector<std::any>>;

    int32_t state = 1;  // 1 lowered, 2 raised

    void AddLuaFunction(LuaFunction function, std::vector<std::any> args);
    void AddLuaFunction2(LuaFunction function);
    void MoveToStartPos();
    void MoveOthersToStartPos();
    void StartDetection() {}
    void StopDetection() {}
    static bool CheckPointInRectTransform(const Engine::RectTransform* rect, Engine::Vector2 point);

    void OnPointerDown(Engine::PointerEventData&) override {}
    void OnPointerExit(Engine::PointerEventData&) override {}
    void OnPointerUp(Engine::PointerEventData&) override {}

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnButtonClick();
    void MoveToEndPos();
    void StopSequence();
    void Call(const LuaFunction& fn, std::vector<std::any> args, const char* which);

    Engine::Ref<Engine::UI::Button> m_Button;
    std::string m_ImageName;
    Engine::Ref<Engine::Transform> m_BtnIcon;
    Engine::Ref<Engine::Transform> m_Arrow;
    Engine::Ref<Engine::Transform> m_RatioBg;
    Engine::Ref<AllTrainBtn> m_AllTrainBtn;
    Engine::Vector3 m_OriginalScale{1, 1, 1};
    std::shared_ptr<Engine::Tweening::Sequence> m_CurSequence;
    LuaFunction m_LuaFunction1;
    LuaFunction m_LuaFunction2;
    std::vector<std::any> m_Args1;
};

ENGINE_DECLARE_COMPONENT(TrainBtnMove);

}  // namespace Quarn
