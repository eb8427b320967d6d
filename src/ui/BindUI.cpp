#include "src/ui/BindUI.h"

#include "engine/script/ScriptConvert.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/Button.h"
#include "src/ui/CommonFunc.h"
#include "src/ui/GlobalTools.h"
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

    using C = CommonFunc;
    BindClass<C>(reg)
        .Static(
            "IsNull", +[](const Engine::ObjectOrDestroyed& target) { return C::IsNull(target.object); })
        .Static("HasComponent", &C::HasComponent)
        .Static("LogError", &C::LogError)
        .Method("PreloadSpine", &C::PreloadSpine)
        .Method("TryGetSpineAssets", &C::TryGetSpineAssets)
        .Method("TryGetSpineAssetsWithNoCount", &C::TryGetSpineAssetsWithNoCount);
    using T = GlobalTools;
    BindClass<T>(reg)
        .Constructor<>()
        .Method("Init", &T::Init)
        .Method("Dispose", &T::Dispose)
        .Method("LoadAtlasSprite", &T::LoadAtlasSprite)
        .Method("FindSpriteFormBuffer", &T::FindSpriteFormBuffer)
        .Method("DeleteAtlas", &T::DeleteAtlas);
    // What the form scripts and the skeleton calls hand over: skeleton data (an opaque asset),
    // sprites, and the start button a form chunk wires.
    reg.Class<Engine::SkeletonData>("Engine.SkeletonData").Base<Engine::Object>();
    reg.Class<Engine::Sprite>("Engine.Sprite").Base<Engine::Object>();
    using E = Engine::UI::UIEvent<>;
    reg.Class<E>("Engine.UI.UIEvent")
        .Method("AddListener", &E::AddListener)
        .Method("RemoveListener", &E::RemoveListener)
        .Method("RemoveAllListeners", &E::RemoveAllListeners)
        .Method("Invoke", &E::Invoke);
    using B = Engine::UI::Button;
    reg.Class<B>("Engine.UI.Button")
        .Base<Engine::Component>()
        .ReadOnlyField("onClick", &B::onClick)
        .Property("interactable", &B::interactable, &B::SetInteractable)
        .Method("Press", &B::Press);
}

}  // namespace Quarn::Script
