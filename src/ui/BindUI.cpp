/*
 * Registers the UI classes with the script registry: forms, the UI manager and its back end,
 * caches, pools, text and image elements, pointer listeners and form ids. BindUI is the way in; it
 * binds the form classes itself and calls the helpers above it for the rest. QuarnUIManager is
 * bound in several steps, each adding members to the same script class, so its script face has to
 * be read across BindUI, BindAssetMembers and BindBackEnd. Ids arrive from scripts as 64-bit
 * integers, and the wrappers written here pass most of them through WholeId before calling a
 * 32-bit method.
 */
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
// The leading :: marks a class of the global namespace, and its script name has no Quarn prefix to
// match. TextInfo and TextData below follow the same rule.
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
// Each listener class gets a name of its own, although the seven from here to OnExitFunc add no
// script members to BaseEventListener. The name is what lets a script tell one kind from another.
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
    // The test has to come before the cast, which would otherwise keep just the low 32 bits. Both
    // ends are included: 2147483647 passes and 2147483648 gives nullopt. Zero and negative ids in
    // range pass too, since this checks the size of the number and not whether such a form exists.
    if (id < INT32_MIN || id > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(id);
}

// Logs the refusal and does nothing more, so the caller has to leave without acting. It is for
// methods that do something, such as open, close or create; the yes-or-no queries answer false for
// such an id and log nothing.
void RefuseId(const char* method, int64_t id) {
    Engine::Console::Error("{}: the id {} names no form or row; nothing is done", method, id);
}

// Font presets, the localised text and image elements and the text wrapper.
void BindTextMembers(Engine::ScriptRegistry& reg) {
    // SetFont is called on an instance by scripts but is static in C++, so the lambda takes the
    // FontManager and ignores it. The presets belong to the class and not to an instance, which is
    // why fontData is a static property.
    BindClass<::FontManager>(reg)
        .Method<&FontManager::Init>("Init")
        .Method<&FontManager::OnUpdate>("OnUpdate")
        .Method<&FontManager::Dispose>("Dispose")
        .Method(
            "SetFont", +[](FontManager&, Engine::UI::Text* text,
                           const std::string& sizeOrPreset) { FontManager::SetFont(text, sizeOrPreset); })
        // The presets read as a table (a copy); assigning a table replaces them.
        .StaticProperty(
            "fontData",
            +[] {
                // Held by reference, as the copy is made on the next line.
                const auto& data = FontManager::fontData();
                // The presets use a map with the comparator std::less<>, which is a different type
                // from a plain std::map, so the entries are copied over by range. Since scripts
                // get a copy, changing one key in the table they read has no effect until the
                // table is assigned back.
                return std::map<std::string, int32_t>(data.begin(), data.end());
            },
            +[](std::map<std::string, int32_t> presets) {
                // Assigns over the whole map, so a preset missing from the new table is gone. With
                // presets a=20 and b=24, assigning {a=22} leaves just a=22, and an empty table
                // clears them all. To change one preset, a script reads the table, edits it and
                // assigns it back.
                FontManager::fontData() = std::map<std::string, int32_t, std::less<>>(presets.begin(), presets.end());
            });
    // Text is the base, so a script can use a QuarnText wherever the bound Text members are
    // wanted. What is added here is the two fields of its own.
    BindClass<QuarnText>(reg)
        .Base<Engine::UI::Text>()
        .Field("m_Localization", &QuarnText::m_Localization)
        .Field("useNoWrapSpace", &QuarnText::useNoWrapSpace);
    BindClass<QuarnImage>(reg)
        .Base<Engine::UI::Image>()
        .Field("m_Localization", &QuarnImage::m_Localization)
        .Method<&QuarnImage::LoadImage>("LoadImage");
    using H = Extension::TextHelper;
    // A script builds the helper around an existing Text and then works through it.
    // GetPreferredWidth has two versions in C++, one for a given string and one without arguments,
    // so each is picked by a cast; the other methods need none.
    BindClass<H>(reg)
        .Constructor<Engine::UI::Text*>()
        .Method<&H::SetFontSize>("SetFontSize")
        .Method<&H::SetText>("SetText")
        .Method<&H::GetText>("GetText")
        .Method<&H::SetColor>("SetColor")
        .Method<&H::SetLineSpacing>("SetLineSpacing")
        .Method<&H::SetActive>("SetActive")
        .Method<&H::SetLocalPosition>("SetLocalPosition")
        .Method<&H::SetRectPosition>("SetRectPosition")
        .Method<&H::SetSizeDelta>("SetSizeDelta")
        .Method<&H::SetLocalEulerAngles>("SetLocalEulerAngles")
        .Method<&H::SetAlignment>("SetAlignment")
        .Method<&H::SetFont>("SetFont")
        .Method<&H::SetFontStyle>("SetFontStyle")
        .Method("GetPreferredWidth", static_cast<float (H::*)(const std::string&) const>(&H::GetPreferredWidth))
        .Method("GetPreferredWidth", static_cast<float (H::*)() const>(&H::GetPreferredWidth))
        .Method<&H::GetPreferredHeight>("GetPreferredHeight")
        .Method<&H::GetPreferredText>("GetPreferredText");
    // Marked as a value type with an empty constructor, so a script can make one and then fill in
    // TextId and TextNode.
    BindClass<::TextData>(reg)
        .ValueType()
        .Constructor<>()
        .Field("TextId", &::TextData::TextId)
        .Field("TextNode", &::TextData::TextNode)
        .Method<&::TextData::OnChange>("OnChange");
    // Unlike TextData this is a component, and no constructor is bound for it here.
    BindClass<::TextInfo>(reg).Base<Engine::Component>().Field("TextList", &::TextInfo::TextList);
}

// The UI manager's sprite-sheet, skeleton and image caches and its UI items. A sheet reaches
// scripts as a table of its sprites (nil when it failed to load).
void BindAssetMembers(Engine::ScriptRegistry& reg) {
    using M = QuarnUIManager;
    // Adds the asset side of the manager to the class that BindUI has already begun. CreateUIItem
    // has two forms told apart by the callback: with one, the item is handed to the callback;
    // without one, it is the return value.
    BindClass<M>(reg)
        .Field("UIRootCanvasScaler", &M::UIRootCanvasScaler)
        .Field("StandardWidth", &M::StandardWidth)
        .Field("StandardHeight", &M::StandardHeight)
        .Method<&M::GetAtals>("GetAtals")
        .Method<&M::GetAtals2>("GetAtals2")
        .Method<&M::ReleaseAtlas>("ReleaseAtlas")
        .Method<&M::LoadDataAssets>("LoadDataAssets")
        .Method<&M::ReleaseSpine>("ReleaseSpine")
        .Method<&M::SetImage>("SetImage")
        .Method<&M::SetSpriteRenderer>("SetSpriteRenderer")
        .Method<&M::ReleaseSpriteRenderer>("ReleaseSpriteRenderer")
        .Method(
            "CreateUIItem",
            +[](M& m, int64_t id, BaseAction<Engine::GameObject*> onComplete) {
                // The callback is moved into the call, so it is used up here. For a refused id it
                // is dropped without being called, and a script that waits for onComplete to go on
                // will not be told.
                if (auto whole = WholeId(id)) return m.CreateUIItem(*whole, std::move(onComplete));
                RefuseId("CreateUIItem", id);
            })
        .Method(
            "CreateUIItem",
            +[](M& m, int64_t id) -> Engine::GameObject* {
                // The return type is written out on this lambda because its two returns, an object
                // pointer and nullptr, would otherwise deduce different types and not compile.
                if (auto whole = WholeId(id)) return m.CreateUIItem(*whole);
                RefuseId("CreateUIItem", id);
                // A refused id gives a null object after the error is logged, so the script has to
                // test the result before using it.
                return nullptr;
            })
        .Method<&M::CreateUIItemString>("CreateUIItemString")
        .Method<&M::ClearChildAll>("ClearChildAll")
        .Method<&M::ClearChild>("ClearChild")
        .Method<&M::LoadAtlas>("LoadAtlas")
        .Method<&M::LoadAtlas2>("LoadAtlas2");
}

// The form back end scripts reach as QuarnUIManager.m_UIManager: the open and close roads, the
// counted caches, images and UI items, and the form map that only scripts use.
void BindBackEnd(Engine::ScriptRegistry& reg) {
    using B = UIManager;
    // Ids get the same treatment throughout this class. Methods that act log a refused id and
    // return, and queries return false.
    BindClass<B>(reg)
        .Base<ManagerBase>()
        .Field("UIFormDic", &B::UIFormDic)
        .Field("time", &B::time)
        .Field("timer", &B::timer)
        .Method<&B::Init>("Init")
        .Method(
            "OpenUIForm",
            +[](B& b, int64_t id, std::any userData, const std::string& isNeedLoading, BaseAction<std::string> onOpen) {
                // Both the user data and the callback are moved on, as this lambda has no further
                // use for them. When the id is refused neither goes anywhere: no form opens and
                // onOpen is not called.
                if (auto whole = WholeId(id))
                    return b.OpenUIForm(*whole, std::move(userData), isNeedLoading, std::move(onOpen));
                RefuseId("OpenUIForm", id);
            })
        .Method(
            "PreLoadUIForm",
            +[](B& b, int64_t id, std::any userData, BaseAction<> onComplete) {
                // Same pattern as OpenUIForm: a refused id means no preload and no call of
                // onComplete.
                if (auto whole = WholeId(id))
                    return b.PreLoadUIForm(*whole, std::move(userData), std::move(onComplete));
                RefuseId("PreLoadUIForm", id);
            })
        .Method(
            "IsExists",
            +[](B& b, int64_t id, const std::any& userData, const std::string& isNeedLoading) {
                const auto whole = WholeId(id);
                // The order of the test matters: && stops at an empty optional, so *whole is not
                // read when there is no value. An id such as 4294967306 answers false here, where
                // a bare cast would have asked about form 10.
                return whole && b.IsExists(*whole, userData, isNeedLoading);
            })
        .Method(
            "IsLoading",
            +[](const B& b, int64_t id) {
                const auto whole = WholeId(id);
                // An id out of range can't be loading, so false is the true answer and nothing is
                // logged. This also suits a script that asks again and again.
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
                // This one closes by id and has a small f in its name, while CloseUIForm, bound
                // just below, is a separate method. Scripts have to use the exact spelling to
                // reach the right one.
                if (auto whole = WholeId(id)) return b.CloseUIform(*whole, type);
                RefuseId("CloseUIform", id);
            })
        .Method<&B::CloseUIForm>("CloseUIForm")
        .Method<&B::HideAllUI>("HideAllUI")
        .Method<&B::OpenUI>("OpenUI")
        .Method<&B::LoadSkeletonDataAssetByPath>("LoadSkeletonDataAssetByPath")
        .Method<&B::TryGetSpineAssets>("TryGetSpineAssets")
        .Method<&B::TryGetSpineAssetsWithNoCount>("TryGetSpineAssetsWithNoCount")
        .Method<&B::ReleaseSkeletonDataAssetByPath>("ReleaseSkeletonDataAssetByPath")
        .Method<&B::DebugskeleDicHandleCount>("DebugskeleDicHandleCount")
        .Method<&B::LoadAssets>("LoadAssets")
        .Method<&B::ReleaseLoadAssetsDataAssetByPath>("ReleaseLoadAssetsDataAssetByPath")
        .Method<&B::SetImage>("SetImage")
        .Method<&B::SetSpriteRenderer>("SetSpriteRenderer")
        .Method<&B::ReleaseSpriteRenderer>("ReleaseSpriteRenderer")
        .Method(
            "CreateUIItem",
            +[](B& b, int64_t id, BaseAction<Engine::GameObject*> onComplete) {
                // Works as the manager's CreateUIItem does: the callback is moved on for a good id
                // and dropped uncalled for a refused one.
                if (auto whole = WholeId(id)) return b.CreateUIItem(*whole, std::move(onComplete));
                RefuseId("CreateUIItem", id);
            })
        .Method(
            "CreateUIItem",
            +[](B& b, int64_t id) -> Engine::GameObject* {
                // The form without a callback returns the item itself, or null for a refused id.
                if (auto whole = WholeId(id)) return b.CreateUIItem(*whole);
                RefuseId("CreateUIItem", id);
                return nullptr;
            })
        .Method<&B::CreateUIItemString>("CreateUIItemString")
        .Method<&B::ReleaseBattleResDic>("ReleaseBattleResDic")
        .Method<&B::ClearChildAll>("ClearChildAll")
        .Method<&B::ClearChild>("ClearChild")
        .Method<&B::Destory>("Destory")
        .Method<&B::IsActive>("IsActive")
        .Method<&B::DestroyGameObject>("DestroyGameObject")
        .Method<&B::DestroyGameObjectImmediate>("DestroyGameObjectImmediate")
        .Method<&B::GetGameEntryTransform>("GetGameEntryTransform")
        .Method<&B::AddButtonLongonClick>("AddButtonLongonClick")
        .Method<&B::RemoveUIButtonLongonClick>("RemoveUIButtonLongonClick")
        .Method<&B::ColorToHex>("ColorToHex")
        .Method<&B::DoVector2>("DoVector2")
        .Method<&B::GetAtals>("GetAtals");

    BindClass<UILayer>(reg).Method<&UILayer::Init>("Init").Method<&UILayer::SetSortingOrder>("SetSortingOrder");
    using P = UIPool;
    // CheckClear and CheckByOpenUI are cast to their versions without arguments, so those are the
    // ones a script call reaches. The cast is needed because the bare name of an overloaded method
    // doesn't say which one is meant.
    BindClass<P>(reg)
        .Method<&P::Dequeue>("Dequeue")
        .Method<&P::Enqueue>("Enqueue")
        .Method("CheckClear", static_cast<void (P::*)()>(&P::CheckClear))
        .Method("CheckByOpenUI", static_cast<void (P::*)()>(&P::CheckByOpenUI))
        .Method<&P::Count>("Count")
        .Method<&P::Contains>("Contains");

    using M = QuarnUIManager;
    // The back end, the layer and the pool are read-only: scripts can call into them but can't put
    // another object in their place. Through m_UIManager a script reaches the members bound at the
    // top of this function. Some names, such as IsActive and ColorToHex, are bound on both
    // classes, so the object a script calls decides which one runs.
    BindClass<M>(reg)
        .ReadOnlyField("m_UIManager", &M::m_UIManager)
        .ReadOnlyField("m_UILayer", &M::m_UILayer)
        .ReadOnlyField("m_UIPool", &M::m_UIPool)
        .Method<&M::Dequeue>("Dequeue")
        .Method<&M::Enqueue>("Enqueue")
        .Method<&M::SetSortingOrder>("SetSortingOrder")
        .Method<&M::GetUIGroup>("GetUIGroup")
        .Method<&M::IsActive>("IsActive")
        .Method<&M::DestroyGameObject>("DestroyGameObject")
        .Method<&M::DestroyGameObjectImmediate>("DestroyGameObjectImmediate")
        .Method<&M::GetGameEntryTransform>("GetGameEntryTransform")
        .Method<&M::AddButtonLongonClick>("AddButtonLongonClick")
        .Method<&M::ColorToHex>("ColorToHex")
        .Method<&M::DoVector2>("DoVector2")
        .Method<&M::SetMeshText>("SetMeshText")
        .Method<&M::UpdateUILayout>("UpdateUILayout")
        .Method<&M::GetTime>("GetTime");
}

}  // namespace

// Pointer listeners and list cells. The listener properties of PointerEventListenerIL are
// write-only: reading one gives nil.
static void BindPointerListeners(Engine::ScriptRegistry& reg) {
    using L = BaseEventListener;
    // The script function and the method OnFunc are bound once, on the base. The seven classes
    // that follow name it as their base and so need no members of their own.
    BindClass<L>(reg).Base<Engine::Component>().Field("func", &L::func).Method<&L::OnFunc>("OnFunc");
    BindClass<OnDownFunc>(reg).Base<L>();
    BindClass<OnUpFunc>(reg).Base<L>();
    BindClass<OnDragFunc>(reg).Base<L>();
    BindClass<OnBeginDragFunc>(reg).Base<L>();
    BindClass<OnEndDragFunc>(reg).Base<L>();
    BindClass<OnEnterFunc>(reg).Base<L>();
    BindClass<OnExitFunc>(reg).Base<L>();

    using P = PointerEventListenerIL;
    // One getter serves all seven properties below. It gives an empty function whatever was set,
    // so a script that wants to put back or chain an earlier handler has to keep that handler
    // itself.
    auto none = +[](const P&) { return Engine::LuaFunction(); };
    // Each property pairs that getter with its own setter, so assigning onDown calls SetOnDown and
    // doesn't merely store a value.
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
    // A script may write isInit on a cell but can just read formBase, the form the cell is tied
    // to.
    BindClass<LI>(reg)
        .Base<Engine::Component>()
        .Field("isInit", &LI::isInit)
        .ReadOnlyField("formBase", &LI::formBase)
        .Method<&LI::ScrollCellIndex>("ScrollCellIndex")
        .Method<&LI::ScrollDeleteIndex>("ScrollDeleteIndex");
}

// Binds everything in this file and then some from its neighbours. UIFormBase comes before
// UICheckVersionForm, which names it as base, and the main QuarnUIManager block comes before the
// helpers that add to it.
void BindUI(Engine::ScriptRegistry& reg) {
    BindPointerListeners(reg);
    using F = UIFormBase;
    // Names are bound as the C++ members spell them, so a script has to write GrooupId and
    // BundUpdate just so. The field UIFormId is the id of one form and is not the class
    // Quarn.UIFormId, whose constants are bound further down. SysUIForm and CurrCanvas are
    // read-only, while the three animation events can be assigned.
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
        .Method<&F::Open>("Open")
        .Method<&F::BundUpdate>("BundUpdate")
        .Method<&F::Close>("Close")
        .Method<&F::ToClose>("ToClose")
        .Method<&F::ItemOnClose>("ItemOnClose")
        .Method<&F::CompleteHeldClose>("CompleteHeldClose")
        .Method<&F::FindChildrenControl>("FindChildrenControl")
        .Method<&F::SetFont>("SetFont");
    using M = QuarnUIManager;
    // OpenUIForm is bound in three lengths. The short ones fill in the rest: OpenUIForm(12)
    // becomes a call with id 12, empty user data, "0" as the loading argument and no callback.
    // They pass the 64-bit id straight to the manager's own method, as the full form does, and
    // don't use WholeId.
    BindClass<M>(reg)
        .Field("LoadingActive", &M::LoadingActive)
        .Field("UIClearInterval", &M::UIClearInterval)
        .Field("UIExpire", &M::UIExpire)
        .Field("UIPoolMaxCount", &M::UIPoolMaxCount)
        .Method<&M::OpenUIForm>("OpenUIForm")
        .Method(
            "OpenUIForm", +[](M& m, int64_t id, std::any userData) { m.OpenUIForm(id, std::move(userData), "0", {}); })
        .Method(
            "OpenUIForm", +[](M& m, int64_t id) { m.OpenUIForm(id, std::any(), "0", {}); })
        .Method<&M::PreLoadUIForm>("PreLoadUIForm")
        .Method(
            "CloseUIform",
            +[](M& m, int64_t id, int32_t type, bool changeType) {
                // The manager's version takes a third argument, changeType, which the back end's
                // CloseUIform doesn't have. The range check and the logged refusal are the same in
                // both.
                if (auto whole = WholeId(id)) return m.CloseUIform(*whole, type, changeType);
                RefuseId("CloseUIform", id);
            })
        .Method<&M::HideAllUI>("HideAllUI")
        .Method<&M::ShowUI>("ShowUI")
        .Method<&M::HideUI>("HideUI")
        .Method(
            "IsLoading",
            +[](const M& m, int64_t id) {
                const auto whole = WholeId(id);
                // False for an id out of range, with nothing logged, as in the back end's query of
                // the same name.
                return whole && m.IsLoading(*whole);
            })
        .Method(
            "CheckFormBaseActive",
            +[](const M& m, int64_t id) {
                const auto whole = WholeId(id);
                // As above, the empty optional is tested first, so the manager is not asked about
                // an id that can't exist.
                return whole && m.CheckFormBaseActive(*whole);
            })
        .Method<&M::LoadingFormCanvasScaler>("LoadingFormCanvasScaler")
        .Method<&M::FullFormCanvasScaler>("FullFormCanvasScaler")
        .Method<&M::NormalFormCanvasScaler>("NormalFormCanvasScaler");

    using C = CommonFunc;
    // IsNull, HasComponent and LogError are static and are called on the class, while the three
    // skeleton methods need an instance. IsNull takes an ObjectOrDestroyed, not a bare pointer,
    // and passes on the object inside it.
    BindClass<C>(reg)
        .Static(
            "IsNull", +[](const Engine::ObjectOrDestroyed& target) { return C::IsNull(target.object); })
        .Static<&C::HasComponent>("HasComponent")
        .Static<&C::LogError>("LogError")
        .Method<&C::PreloadSpine>("PreloadSpine")
        .Method<&C::TryGetSpineAssets>("TryGetSpineAssets")
        .Method<&C::TryGetSpineAssetsWithNoCount>("TryGetSpineAssetsWithNoCount");
    using T = GlobalTools;
    // This class has a constructor bound, so a script can make an instance of its own. Init and
    // Dispose are then the script's to call.
    BindClass<T>(reg)
        .Constructor<>()
        .Method<&T::Init>("Init")
        .Method<&T::Dispose>("Dispose")
        .Method<&T::LoadAtlasSprite>("LoadAtlasSprite")
        .Method<&T::FindSpriteFormBuffer>("FindSpriteFormBuffer")
        .Method<&T::DeleteAtlas>("DeleteAtlas")
        .Static(
            "SpriteFormAtlas", +[](const std::shared_ptr<T::AssetArray>& atlas, const std::string& name) {
                // The C++ function takes a raw pointer, while scripts hold the sheet by shared
                // pointer. The reference the caller holds keeps the array alive during the call,
                // and an empty one is passed on as null.
                return T::SpriteFormAtlas(atlas.get(), name);
            });
    // Adds the atlas, image and UI item members to QuarnUIManager; BindBackEnd below adds the
    // read-only managers and the object helpers to it.
    BindAssetMembers(reg);
    BindBackEnd(reg);
    // Nothing but the base is bound, so scripts see a message box as a plain component.
    // GameUtil.MessageBox, bound below, is a function and a different thing.
    BindClass<MessageBox>(reg).Base<Engine::Component>();

    // A value type with an empty constructor: a script can make a group and set its three fields.
    // It is bound just ahead of the manager's UIGroups field.
    BindClass<UIGroup>(reg)
        .ValueType()
        .Constructor<>()
        .Field("Id", &UIGroup::Id)
        .Field("BaseOrder", &UIGroup::BaseOrder)
        .Field("Group", &UIGroup::Group);
    // The last addition to QuarnUIManager. It stands here and not in the main block so that
    // UIGroup is registered by the time the field is bound.
    BindClass<M>(reg).Field("UIGroups", &M::UIGroups);
    // The binder is kept so that the loop can add constants to it. The class has no other script
    // members.
    auto ids = BindClass<UIFormId>(reg);
    // Scripts see the ids in this list by name, as UIFormId.UI_Login for example, with the value
    // taken from the C++ constant. A form left out of the list can still be opened by its number,
    // but UIFormId has no name for it in scripts until an entry is added.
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
        .Static<&GameUtilUI::AddChild>("AddChild")
        .Static<&GameUtilUI::MessageBox>("MessageBox");
    BindTextMembers(reg);
    // The effect name is turned into a std::string before it is registered, so the constant is
    // handed over as a string object with its own copy of the text.
    BindClass<UIEffectManager>(reg)
        .Method<&UIEffectManager::Init>("Init")
        .Method<&UIEffectManager::OnUpdate>("OnUpdate")
        .Method<&UIEffectManager::Dispose>("Dispose")
        .Method<&UIEffectManager::GetEffectFromPool>("GetEffectFromPool")
        .Method<&UIEffectManager::PlayUIClickEffect>("PlayUIClickEffect")
        .Constant("ClickEffectName", std::string(UIEffectManager::ClickEffectName));
    BindScreenAdaptation(reg);
    using CV = UICheckVersionForm;
    // UIFormBase was bound at the top of this function, so this form takes Open, Close and the
    // form fields from there and adds just its own labels, scrollbar and progress handlers. The
    // spelling OnCheckVersionDownloadComolete is the one scripts have to use.
    BindClass<CV>(reg)
        .Base<UIFormBase>()
        .Field("txtTip", &CV::txtTip)
        .Field("txtSize", &CV::txtSize)
        .Field("txtResourceVersion", &CV::txtResourceVersion)
        .Field("scrollbar", &CV::scrollbar)
        .Method<&CV::OnCheckVersionBeginDownload>("OnCheckVersionBeginDownload")
        .Method<&CV::OnCheckVersionDownloadUpdate>("OnCheckVersionDownloadUpdate")
        .Method<&CV::OnCheckVersionDownloadComolete>("OnCheckVersionDownloadComolete")
        .Method<&CV::OnPreloadBegin>("OnPreloadBegin")
        .Method<&CV::OnPreloadUpdate>("OnPreloadUpdate")
        .Method<&CV::OnPreloadComplete>("OnPreloadComplete")
        .Method<&CV::OnCloseCheckVersionUI>("OnCloseCheckVersionUI");
    BindSceneHelpers(reg);
}

}  // namespace Quarn::Script
