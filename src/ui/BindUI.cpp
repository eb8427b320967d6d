/*
 * Registers the form base class and the UI manager for scripts, each as a chain of script names
 * and the C++ members behind them. The strings are what script content calls, so changing one
 * breaks scripts even though the C++ still compiles.
 */
#include "src/ui/BindUI.h"

#include "src/base/ScriptNames.h"
#include "src/ui/QuarnUIManager.h"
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
    using M = QuarnUIManager;
    // OpenUIForm is registered for four, two and one arguments, since a member pointer carries no
    // default arguments. The shorter forms fill in the rest: OpenUIForm(7) runs as OpenUIForm(7,
    // std::any(), "0", {}), with no user data and no open callback. The unary plus turns each
    // lambda into a plain function pointer.
    BindClass<M>(reg)
        .Field("LoadingActive", &M::LoadingActive)
        .Field("UIClearInterval", &M::UIClearInterval)
        .Field("UIExpire", &M::UIExpire)
        .Field("UIPoolMaxCount", &M::UIPoolMaxCount)
        .Method("OpenUIForm", &M::OpenUIForm)
        .Method(
            "OpenUIForm", +[](M& m, int32_t id, std::any userData) { m.OpenUIForm(id, std::move(userData), "0", {}); })
        .Method(
            "OpenUIForm", +[](M& m, int32_t id) { m.OpenUIForm(id, std::any(), "0", {}); })
        .Method("PreLoadUIForm", &M::PreLoadUIForm)
        .Method("CloseUIform", &M::CloseUIform)
        .Method("HideAllUI", &M::HideAllUI)
        .Method("ShowUI", &M::ShowUI)
        .Method("HideUI", &M::HideUI)
        .Method("IsLoading", &M::IsLoading)
        .Method("CheckFormBaseActive", &M::CheckFormBaseActive)
        .Method("LoadingFormCanvasScaler", &M::LoadingFormCanvasScaler)
        .Method("FullFormCanvasScaler", &M::FullFormCanvasScaler)
        .Method("NormalFormCanvasScaler", &M::NormalFormCanvasScaler);
}

}  // namespace Quarn::Script
