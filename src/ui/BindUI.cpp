#include "src/ui/BindUI.h"

#include "src/base/ScriptNames.h"
#include "src/ui/UIFormBase.h"

namespace Quarn::Script {

void BindUI(Engine::ScriptRegistry& reg) {
    using F = UIFormBase;
    BindClass<F>(reg)
        .Field("IsActive", &F::IsActive)
        .Field("UIFormId", &F::UIFormId)
        .Field("GrooupId", &F::GrooupId)
        .Field("CloseTime", &F::CloseTime)
        .Field("DisableUILayer", &F::DisableUILayer)
        .Field("IsLock", &F::IsLock)
        .Field("UserData", &F::UserData)
        .Field("UIAnimList", &F::UIAnimList)
        .Field("hasCloseAnim", &F::hasCloseAnim)
        .Method("Close", &F::Close)
        .Method("ToClose", &F::ToClose)
        .Method("ItemOnClose", &F::ItemOnClose)
        .Method("CompleteHeldClose", &F::CompleteHeldClose)
        .Method("FindChildrenControl", &F::FindChildrenControl)
        .Method("SetFont", &F::SetFont);
}

}  // namespace Quarn::Script
