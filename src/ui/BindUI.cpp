#include "src/ui/BindUI.h"
#include "src/ui/BindSceneHelpers.h"
#include "src/ui/BindScreenAdaptation.h"

#include "engine/core/Console.h"
#include "engine/script/ScriptConvert.h"
#include "engine/script/ScriptConvertMaps.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "src/base/ScriptNames.h"
#include "src/base/platform/GameUtil.h"
#include "src/ui/BaseEventListener.h"
#include "src/ui/CommonFunc.h"
#include "src/ui/FontManager.h"
#include "src/ui/GameUtilUI.h"
#include "src/ui/GlobalTools.h"
#include "src/ui/LoopItem.h"
#include "src/ui/QuarnImage.h"
#include "src/ui/QuarnText.h"
#include "src/ui/QuarnUIManager.h"
#include "src/ui/TextHelper.h"
#include "src/ui/TextInfo.h"
#include "src/ui/UICheckVersionForm.h"
#include "src/ui/UIEffectManager.h"
#include "src/ui/UIFormBase.h"
#include "src/ui/UIFormId.h"
#include "src/ui/UIGroup.h"
#include "src/ui/UILayer.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIPool.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace Quarn::Script {

// The script names of the classes bound here: scripts reach each as CS.<name>.
// clang-format off
template <> inline constexpr std::string_view ScriptName<QuarnUIManager> = "Quarn.QuarnUIManager";
template <> inline constexpr std::string_view ScriptName<UIFormBase> = "Quarn.UIFormBase";
template <> inline constexpr std::string_view ScriptName<UICheckVersionForm> = "Quarn.UICheckVersionForm";
template <> inline constexpr std::string_view ScriptName<CommonFunc> = "Quarn.CommonFunc";
template <> inline constexpr std::string_view ScriptName<GlobalTools> = "Quarn.GlobalTools";
template <> inline constexpr std::string_view ScriptName<::FontManager> = "FontManager";
template <> inline constexpr std::string_view ScriptName<QuarnText> = "Quarn.QuarnText";
template <> inline constexpr std::string_view ScriptName<QuarnImage> = "Quarn.QuarnImage";
template <> inline constexpr std::string_view ScriptName<Extension::TextHelper> = "Quarn.Extension.TextHelper";
template <> inline constexpr std::string_view ScriptName<::TextInfo> = "TextInfo";
template <> inline constexpr std::string_view ScriptName<::TextData> = "TextData";
template <> inline constexpr std::string_view ScriptName<UIGroup> = "Quarn.UIGroup";
template <> inline constexpr std::string_view ScriptName<UIFormId> = "Quarn.UIFormId";
template <> inline constexpr std::string_view ScriptName<UIEffectManager> = "Quarn.UIEffectManager";
template <> inline constexpr std::string_view ScriptName<UIManager> = "Quarn.UIManager";
template <> inline constexpr std::string_view ScriptName<UILayer> = "Quarn.UILayer";
template <> inline constexpr std::string_view ScriptName<UIPool> = "Quarn.UIPool";
template <> inline constexpr std::string_view ScriptName<MessageBox> = "Quarn.MessageBox";
template <> inline constexpr std::string_view ScriptName<BaseEventListener> = "Quarn.BaseEventListener";
template <> inline constexpr std::string_view ScriptName<OnDownFunc> = "Quarn.OnDownFunc";
template <> inline constexpr std::string_view ScriptName<OnUpFunc> = "Quarn.OnUpFunc";
template <> inline constexpr std::string_view ScriptName<OnDragFunc> = "Quarn.OnDragFunc";
template <> inline constexpr std::string_view ScriptName<OnBeginDragFunc> = "Quarn.OnBeginDragFunc";
template <> inline constexpr std::string_view ScriptName<OnEndDragFunc> = "Quarn.OnEndDragFunc";
template <> inline constexpr std::string_view ScriptName<OnEnterFunc> = "Quarn.OnEnterFunc";
template <> inline constexpr std::string_view ScriptName<OnExitFunc> = "Quarn.OnExitFunc";
template <> inline constexpr std::string_view ScriptName<PointerEventListenerIL> = "Quarn.PointerEventListenerIL";
template <> inline constexpr std::string_view ScriptName<LoopItem> = "Quarn.LoopItem";
// clang-format on
namespace {

// A form or item id from a script taken whole: one outside int32 names no form or row
// (4294967306 is not 10), so a lookup finds nothing and an open opens nothing.
std::optional<int32_t> WholeId(int64_t id) {
    if (id < INT32_MIN || id > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(id);
}

void RefuseId(const char* method, int64_t id) {
    Engine::Console::Error("{}: the id {} names no form or row; nothing is done", method, id);
}

// Font presets, the localised text and image elements and the text wrapper.
void BindTextMembers(Engine::ScriptRegistry& reg) {
    BindClass<::FontManager>(reg)
        .Method("Init", &FontManager::Init)
        .Method("OnUpdate", &FontManager::OnUpdate)
        .Method("Dispose", &FontManager::Dispose)
        .Method(
            "SetFont", +[](FontManager&, Engine::UI::Text* text,
                           const std::string& sizeOrPreset) { FontManager::SetFont(text, sizeOrPreset); })
        // The presets read as a table (a copy); assigning a table replaces them.
        .StaticProperty(
            "fontData",
            +[] {
                const auto& data = FontManager::fontData();
                return std::map<std::string, int32_t>(data.begin(), data.end());
            },
            +[](std::map<std::string, int32_t> presets) {
                FontManager::fontData() = std::map<std::string, int32_t, std::less<>>(presets.begin(), presets.end());
            });
    BindClass<QuarnText>(reg)
        .Base<Engine::UI::Text>()
        .Field("m_Localization", &QuarnText::m_Localization)
        .Field("useNoWrapSpace", &QuarnText::useNoWrapSpace);
    BindClass<QuarnImage>(reg)
        .Base<Engine::UI::Image>()
        .Field("m_Localization", &QuarnImage::m_Localization)
        .Method("LoadImage", &QuarnImage::LoadImage);
    using H = Extension::TextHelper;
    BindClass<H>(reg)
        .Constructor<Engine::UI::Text*>()
        .Method("SetFontSize", &H::SetFontSize)
        .Method("SetText", &H::SetText)
        .Method("GetText", &H::GetText)
        .Method("SetColor", &H::SetColor)
        .Method("SetLineSpacing", &H::SetLineSpacing)
        .Method("SetActive", &H::SetActive)
        .Method("SetLocalPosition", &H::SetLocalPosition)
        .Method("SetRectPosition", &H::SetRectPosition)
        .Method("SetSizeDelta", &H::SetSizeDelta)
        .Method("SetLocalEulerAngles", &H::SetLocalEulerAngles)
        .Method("SetAlignment", &H::SetAlignment)
        .Method("SetFont", &H::SetFont)
        .Method("SetFontStyle", &H::SetFontStyle)
        .Method("GetPreferredWidth", static_cast<float (H::*)(const std::string&) const>(&H::GetPreferredWidth))
        .Method("GetPreferredWidth", static_cast<float (H::*)() const>(&H::GetPreferredWidth))
        .Method("GetPreferredHeight", &H::GetPreferredHeight)
        .Method("GetPreferredText", &H::GetPreferredText);
    BindClass<::TextData>(reg)
        .ValueType()
        .Constructor<>()
        .Field("TextId", &::TextData::TextId)
        .Field("TextNode", &::TextData::TextNode)
        .Method("OnChange", &::TextData::OnChange);
    BindClass<::TextInfo>(reg).Base<Engine::Component>().Field("TextList", &::TextInfo::TextList);
}

// The UI manager's sprite-sheet, skeleton and image caches and its UI items. A sheet reaches
// scripts as a table of its sprites (nil when it failed to load).
void BindAssetMembers(Engine::ScriptRegistry& reg) {
    using M = QuarnUIManager;
    BindClass<M>(reg)
        .Field("UIRootCanvasScaler", &M::UIRootCanvasScaler)
        .Field("StandardWidth", &M::StandardWidth)
        .Field("StandardHeight", &M::StandardHeight)
        .Method("GetAtals", &M::GetAtals)
        .Method("GetAtals2", &M::GetAtals2)
        .Method("ReleaseAtlas", &M::ReleaseAtlas)
        .Method("LoadDataAssets", &M::LoadDataAssets)
        .Method("ReleaseSpine", &M::ReleaseSpine)
        .Method("SetImage", &M::SetImage)
        .Method("SetSpriteRenderer", &M::SetSpriteRenderer)
        .Method("ReleaseSpriteRenderer", &M::ReleaseSpriteRenderer)
        .Method(
            "CreateUIItem",
            +[](M& m, int64_t id, BaseAction<Engine::GameObject*> onComplete) {
                if (auto whole = WholeId(id)) return m.CreateUIItem(*whole, std::move(onComplete));
                RefuseId("CreateUIItem", id);
            })
        .Method(
            "CreateUIItem",
            +[](M& m, int64_t id) -> Engine::GameObject* {
                if (auto whole = WholeId(id)) return m.CreateUIItem(*whole);
                RefuseId("CreateUIItem", id);
                return nullptr;
            })
        .Method("CreateUIItemString", &M::CreateUIItemString)
        .Method("ClearChildAll", &M::ClearChildAll)
        .Method("ClearChild", &M::ClearChild)
        .Method("LoadAtlas", &M::LoadAtlas)
        .Method("LoadAtlas2", &M::LoadAtlas2);
}

// The form back end scripts reach as QuarnUIManager.m_UIManager: the open and close roads, the
// counted caches, images and UI items, and the form map that only scripts use.
void BindBackEnd(Engine::ScriptRegistry& reg) {
    using B = UIManager;
    BindClass<B>(reg)
        .Base<ManagerBase>()
        .Field("UIFormDic", &B::UIFormDic)
        .Field("time", &B::time)
        .Field("timer", &B::timer)
        .Method("Init", &B::Init)
        .Method(
            "OpenUIForm",
            +[](B& b, int64_t id, std::any userData, const std::string& isNeedLoading, BaseAction<std::string> onOpen) {
                if (auto whole = WholeId(id))
                    return b.OpenUIForm(*whole, std::move(userData), isNeedLoading, std::move(onOpen));
                RefuseId("OpenUIForm", id);
            })
        .Method(
            "PreLoadUIForm",
            +[](B& b, int64_t id, std::any userData, BaseAction<> onComplete) {
                if (auto whole = WholeId(id))
                    return b.PreLoadUIForm(*whole, std::move(userData), std::move(onComplete));
                RefuseId("PreLoadUIForm", id);
            })
        .Method(
            "IsExists",
            +[](B& b, int64_t id, const std::any& userData, const std::string& isNeedLoading) {
                const auto whole = WholeId(id);
                return whole && b.IsExists(*whole, userData, isNeedLoading);
            })
        .Method(
            "IsLoading",
            +[](const B& b, int64_t id) {
                const auto whole = WholeId(id);
                return whole && b.IsLoading(*whole);
            })
        .Method(
            "CheckFormBaseActive",
            +[](const B& b, int64_t id) {
                const auto whole = WholeId(id);
                return whole && b.CheckFormBaseActive(*whole);
            })
        .Method(
            "CloseUIform",
            +[](B& b, int64_t id, int32_t type) {
                if (auto whole = WholeId(id)) return b.CloseUIform(*whole, type);
                RefuseId("CloseUIform", id);
            })
        .Method("CloseUIForm", &B::CloseUIForm)
        .Method("HideAllUI", &B::HideAllUI)
        .Method("OpenUI", &B::OpenUI)
        .Method("LoadSkeletonDataAssetByPath", &B::LoadSkeletonDataAssetByPath)
        .Method("TryGetSpineAssets", &B::TryGetSpineAssets)
        .Method("TryGetSpineAssetsWithNoCount", &B::TryGetSpineAssetsWithNoCount)
        .Method("ReleaseSkeletonDataAssetByPath", &B::ReleaseSkeletonDataAssetByPath)
        .Method("DebugskeleDicHandleCount", &B::DebugskeleDicHandleCount)
        .Method("LoadAssets", &B::LoadAssets)
        .Method("ReleaseLoadAssetsDataAssetByPath", &B::ReleaseLoadAssetsDataAssetByPath)
        .Method("SetImage", &B::SetImage)
        .Method("SetSpriteRenderer", &B::SetSpriteRenderer)
        .Method("ReleaseSpriteRenderer", &B::ReleaseSpriteRenderer)
        .Method(
            "CreateUIItem",
            +[](B& b, int64_t id, BaseAction<Engine::GameObject*> onComplete) {
                if (auto whole = WholeId(id)) return b.CreateUIItem(*whole, std::move(onComplete));
                RefuseId("CreateUIItem", id);
            })
        .Method(
            "CreateUIItem",
            +[](B& b, int64_t id) -> Engine::GameObject* {
                if (auto whole = WholeId(id)) return b.CreateUIItem(*whole);
                RefuseId("CreateUIItem", id);
                return nullptr;
            })
        .Method("CreateUIItemString", &B::CreateUIItemString)
        .Method("ReleaseBattleResDic", &B::ReleaseBattleResDic)
        .Method("ClearChildAll", &B::ClearChildAll)
        .Method("ClearChild", &B::ClearChild)
        .Method("Destory", &B::Destory)
        .Method("IsActive", &B::IsActive)
        .Method("DestroyGameObject", &B::DestroyGameObject)
        .Method("DestroyGameObjectImmediate", &B::DestroyGameObjectImmediate)
        .Method("GetGameEntryTransform", &B::GetGameEntryTransform)
        .Method("AddButtonLongonClick", &B::AddButtonLongonClick)
        .Method("RemoveUIButtonLongonClick", &B::RemoveUIButtonLongonClick)
        .Method("ColorToHex", &B::ColorToHex)
        .Method("DoVector2", &B::DoVector2)
        .Method("GetAtals", &B::GetAtals);

    BindClass<UILayer>(reg).Method("Init", &UILayer::Init).Method("SetSortingOrder", &UILayer::SetSortingOrder);
    using P = UIPool;
    BindClass<P>(reg)
        .Method("Dequeue", &P::Dequeue)
        .Method("Enqueue", &P::Enqueue)
        .Method("CheckClear", static_cast<void (P::*)()>(&P::CheckClear))
        .Method("CheckByOpenUI", static_cast<void (P::*)()>(&P::CheckByOpenUI))
        .Method("Count", &P::Count)
        .Method("Contains", &P::Contains);

    using M = QuarnUIManager;
    BindClass<M>(reg)
        .ReadOnlyField("m_UIManager", &M::m_UIManager)
        .ReadOnlyField("m_UILayer", &M::m_UILayer)
        .ReadOnlyField("m_UIPool", &M::m_UIPool)
        .Method("Dequeue", &M::Dequeue)
        .Method("Enqueue", &M::Enqueue)
        .Method("SetSortingOrder", &M::SetSortingOrder)
        .Method("GetUIGroup", &M::GetUIGroup)
        .Method("IsActive", &M::IsActive)
        .Method("DestroyGameObject", &M::DestroyGameObject)
        .Method("DestroyGameObjectImmediate", &M::DestroyGameObjectImmediate)
        .Method("GetGameEntryTransform", &M::GetGameEntryTransform)
        .Method("AddButtonLongonClick", &M::AddButtonLongonClick)
        .Method("ColorToHex", &M::ColorToHex)
        .Method("DoVector2", &M::DoVector2)
        .Method("SetMeshText", &M::SetMeshText)
        .Method("UpdateUILayout", &M::UpdateUILayout)
        .Method("GetTime", &M::GetTime);
}

}  // namespace

// Pointer listeners and list cells. The listener properties of PointerEventListenerIL are
// write-only: reading one gives nil.
static void BindPointerListeners(Engine::ScriptRegistry& reg) {
    using L = BaseEventListener;
    BindClass<L>(reg).Base<Engine::Component>().Field("func", &L::func).Method("OnFunc", &L::OnFunc);
    BindClass<OnDownFunc>(reg).Base<L>();
    BindClass<OnUpFunc>(reg).Base<L>();
    BindClass<OnDragFunc>(reg).Base<L>();
    BindClass<OnBeginDragFunc>(reg).Base<L>();
    BindClass<OnEndDragFunc>(reg).Base<L>();
    BindClass<OnEnterFunc>(reg).Base<L>();
    BindClass<OnExitFunc>(reg).Base<L>();

    using P = PointerEventListenerIL;
    auto none = +[](const P&) { return Engine::LuaFunction(); };
    BindClass<P>(reg)
        .Base<Engine::Component>()
        .Property("onDown", none, &P::SetOnDown)
        .Property("onUp", none, &P::SetOnUp)
        .Property("onDrag", none, &P::SetOnDrag)
        .Property("onBeginDrag", none, &P::SetOnBeginDrag)
        .Property("onEndDrag", none, &P::SetOnEndDrag)
        .Property("onEnter", none, &P::SetOnEnter)
        .Property("onExit", none, &P::SetOnExit);

    using LI = LoopItem;
    BindClass<LI>(reg)
        .Base<Engine::Component>()
        .Field("isInit", &LI::isInit)
        .ReadOnlyField("formBase", &LI::formBase)
        .Method("ScrollCellIndex", &LI::ScrollCellIndex)
        .Method("ScrollDeleteIndex", &LI::ScrollDeleteIndex);
}

void BindUI(Engine::ScriptRegistry& reg) {
    BindPointerListeners(reg);
    using F = UIFormBase;
    BindClass<F>(reg)
        .Base<Engine::Component>()
        .Field("IsActive", &F::IsActive)
        .Field("UIFormId", &F::UIFormId)
        .Field("GrooupId", &F::GrooupId)
        .Field("CloseTime", &F::CloseTime)
        .Field("DisableUILayer", &F::DisableUILayer)
        .Field("IsLock", &F::IsLock)
        .Field("UserData", &F::UserData)
        .Field("UIAnimList", &F::UIAnimList)
        .Field("hasCloseAnim", &F::hasCloseAnim)
        .ReadOnlyField("SysUIForm", &F::SysUIForm)
        .ReadOnlyField("CurrCanvas", &F::CurrCanvas)
        .Field("InitAnimEvent", &F::InitAnimEvent)
        .Field("OpenAnimEvent", &F::OpenAnimEvent)
        .Field("CloseAnimEvent", &F::CloseAnimEvent)
        .Method("Open", &F::Open)
        .Method("BundUpdate", &F::BundUpdate)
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
            "OpenUIForm", +[](M& m, int64_t id, std::any userData) { m.OpenUIForm(id, std::move(userData), "0", {}); })
        .Method(
            "OpenUIForm", +[](M& m, int64_t id) { m.OpenUIForm(id, std::any(), "0", {}); })
        .Method("PreLoadUIForm", &M::PreLoadUIForm)
        .Method(
            "CloseUIform",
            +[](M& m, int64_t id, int32_t type, bool changeType) {
                if (auto whole = WholeId(id)) return m.CloseUIform(*whole, type, changeType);
                RefuseId("CloseUIform", id);
            })
        .Method("HideAllUI", &M::HideAllUI)
        .Method("ShowUI", &M::ShowUI)
        .Method("HideUI", &M::HideUI)
        .Method(
            "IsLoading",
            +[](const M& m, int64_t id) {
                const auto whole = WholeId(id);
                return whole && m.IsLoading(*whole);
            })
        .Method(
            "CheckFormBaseActive",
            +[](const M& m, int64_t id) {
                const auto whole = WholeId(id);
                return whole && m.CheckFormBaseActive(*whole);
            })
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
        .Method("DeleteAtlas", &T::DeleteAtlas)
        .Static(
            "SpriteFormAtlas", +[](const std::shared_ptr<T::AssetArray>& atlas, const std::string& name) {
                return T::SpriteFormAtlas(atlas.get(), name);
            });
    BindAssetMembers(reg);
    BindBackEnd(reg);
    BindClass<MessageBox>(reg).Base<Engine::Component>();

    BindClass<UIGroup>(reg)
        .ValueType()
        .Constructor<>()
        .Field("Id", &UIGroup::Id)
        .Field("BaseOrder", &UIGroup::BaseOrder)
        .Field("Group", &UIGroup::Group);
    BindClass<M>(reg).Field("UIGroups", &M::UIGroups);
    auto ids = BindClass<UIFormId>(reg);
    for (auto [name, id] :
         std::initializer_list<std::pair<const char*, int32_t>>{{"MainLoading", UIFormId::MainLoading},
                                                                {"UI_MessageBox", UIFormId::UI_MessageBox},
                                                                {"CommonLoading", UIFormId::CommonLoading},
                                                                {"UI_Joystick", UIFormId::UI_Joystick},
                                                                {"UI_Login", UIFormId::UI_Login},
                                                                {"UI_LogonBG", UIFormId::UI_LogonBG},
                                                                {"UI_Reg", UIFormId::UI_Reg},
                                                                {"UI_MainDown", UIFormId::UI_MainDown},
                                                                {"UI_MainPanel", UIFormId::UI_MainPanel},
                                                                {"UI_Guide", UIFormId::UI_Guide},
                                                                {"Tip", UIFormId::Tip}})
        ids.Constant(name, id);
    // The UI half of GameUtil: scripts see one class.
    ExtendClass<::GameUtil>(reg)
        .Static("AddChild", &GameUtilUI::AddChild)
        .Static("MessageBox", &GameUtilUI::MessageBox);
    BindTextMembers(reg);
    BindClass<UIEffectManager>(reg)
        .Method("Init", &UIEffectManager::Init)
        .Method("OnUpdate", &UIEffectManager::OnUpdate)
        .Method("Dispose", &UIEffectManager::Dispose)
        .Method("GetEffectFromPool", &UIEffectManager::GetEffectFromPool)
        .Method("PlayUIClickEffect", &UIEffectManager::PlayUIClickEffect)
        .Constant("ClickEffectName", std::string(UIEffectManager::ClickEffectName));
    BindScreenAdaptation(reg);
    using CV = UICheckVersionForm;
    BindClass<CV>(reg)
        .Base<UIFormBase>()
        .Field("txtTip", &CV::txtTip)
        .Field("txtSize", &CV::txtSize)
        .Field("txtResourceVersion", &CV::txtResourceVersion)
        .Field("scrollbar", &CV::scrollbar)
        .Method("OnCheckVersionBeginDownload", &CV::OnCheckVersionBeginDownload)
        .Method("OnCheckVersionDownloadUpdate", &CV::OnCheckVersionDownloadUpdate)
        .Method("OnCheckVersionDownloadComolete", &CV::OnCheckVersionDownloadComolete)
        .Method("OnPreloadBegin", &CV::OnPreloadBegin)
        .Method("OnPreloadUpdate", &CV::OnPreloadUpdate)
        .Method("OnPreloadComplete", &CV::OnPreloadComplete)
        .Method("OnCloseCheckVersionUI", &CV::OnCloseCheckVersionUI);
    BindSceneHelpers(reg);
}

}  // namespace Quarn::Script
