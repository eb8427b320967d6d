#include "src/widgets/BindWidgets.h"
#include "src/widgets/BindWidgetsEffects.h"

#include "src/base/ScriptNames.h"
#include "src/ui/UIFormBase.h"
#include "src/widgets/UIAnimBase.h"
#include "src/widgets/UIButton.h"
#include "src/widgets/UIWaitCloseAnim.h"

namespace Quarn::Script {

// The script names of the classes bound here: scripts reach each as CS.<name>.
// clang-format off
template <> inline constexpr std::string_view ScriptName<UIAnimBase> = "Quarn.UIAnimBase";
template <> inline constexpr std::string_view ScriptName<UIWaitCloseAnim> = "Quarn.UIWaitCloseAnim";
template <> inline constexpr std::string_view ScriptName<UIButton> = "Quarn.UIButton";
// clang-format on

void BindWidgets(Engine::ScriptRegistry& reg) {
    BindClass<UIAnimBase>(reg)
        .Base<Engine::Component>()
        .Field("hasCloseAnim", &UIAnimBase::hasCloseAnim)
        .Field("waitLoadingState", &UIAnimBase::waitLoadingState)
        .Method(
            "Init", +[](UIAnimBase& anim, UIFormBase* form) { anim.Init(form); })
        .Method("OnInit", &UIAnimBase::OnInit)
        .Method("OnOpen", &UIAnimBase::OnOpen)
        .Method("OnClose", &UIAnimBase::OnClose)
        .Method("RePlay", &UIAnimBase::RePlay)
        .Method("Update", &UIAnimBase::OnUpdate);
    BindClass<UIWaitCloseAnim>(reg).Base<UIAnimBase>().Field("waitTime", &UIWaitCloseAnim::waitTime);
    using B = UIButton;
    BindClass<B>(reg)
        .Base<Engine::UI::Button>()
        .Field("ClickCD", &B::ClickCD)
        .Field("m_LongPressCD", &B::m_LongPressCD)
        .Field("Index", &B::Index)
        .Field("m_CD", &B::m_CD)
        .Field("isClickDown", &B::isClickDown)
        .Field("m_lastInputDownTime", &B::m_lastInputDownTime)
        .Field("IsLong", &B::IsLong)
        .Field("onPointDwon", &B::onPointDwon)
        .Field("onPointUp", &B::onPointUp)
        .Field("onLongPress", &B::onLongPress)
        .Method("OnPointerDown", &B::OnPointerDown)
        .Method("OnPointerUp", &B::OnPointerUp)
        .Method("SetCallback", &B::SetCallback);
    BindWidgetsEffects(reg);
}

}  // namespace Quarn::Script
