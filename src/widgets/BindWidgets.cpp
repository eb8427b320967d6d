#include "src/widgets/BindWidgets.h"

#include "src/base/ScriptNames.h"
#include "src/ui/UIFormBase.h"
#include "src/widgets/UIAnimBase.h"
#include "src/widgets/UIWaitCloseAnim.h"

namespace Quarn::Script {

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
}

}  // namespace Quarn::Script
