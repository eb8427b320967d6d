#pragma once
// UIManager: the form back end owned by the UI manager (QuarnUIManager::m_UIManager). It keeps
// the open list (forms opened or preloaded and not destroyed, in registration order) and the
// loading list (ids whose template is being loaded), and runs the open, preload and close roads.
//
// Loading modes ("1" to "6") open or close the loading forms 1 and 3 around an open; see
// ApplyLoadingMode. Mends kept here:
//  - a failed template load, a group id with no group and a template without a form component
//    log an error, release the handle, clear the loading id, apply the mode's "placed" step and
//    do not call onOpen; a later open retries;
//  - an exception from the form's OnInit or OnOpen while it is placed is logged, and the form is
//    still listed and its loading id cleared;
//  - a preload always calls back: for a form already open, for one taken from the pool (hidden
//    again and listed) and for one still loading (when that load places it), and after a failure.
//
// It also serves shared assets and UI items (UIManagerAssets.cpp):
//  - two counted caches (CountedAssetCache.h): skeleton data by skeleton path (the address is the
//    path followed by the name, ".asset" from every caller) and assets by address, the type of an
//    asset following its extension (".prefab" templates, ".png"/".jpg" sprites, ".asset" skeleton
//    data, any other text);
//  - sprites into images and sprite renderers by UI image path (GameUtil::GetUIResPaths), each
//    target keeping the handle of what it shows (UISpriteHolder.h);
//  - UI items spawned from the pool manager's spawn pools, by prefab id (PrefabDic first) or by
//    address under a resource name (BattleResDic). Every instance spawned by address is tracked,
//    also a second one spawned under a name already taken, and ReleaseBattleResDic destroys the
//    tracked instances still out of the pools (one despawned back is the pool's again), gives the
//    templates' references back and sweeps unreferenced assets;
//  - ClearChildAll despawns the children the pools spawned, from a snapshot of the children, and
//    leaves the others with a console warning;
//  - small utilities for scripts (UIManagerUtilities.cpp): object tests and destruction, the
//    entry's script transform, long-press buttons, colour to hex and a 2D tween.

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/WalkList.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Image.h"
#include "src/base/BaseAction.h"
#include "src/core/ManagerBase.h"
#include "src/data/tables/sys/Sys_UIFormEntity.h"
#include "src/resources/TextureTpSheetManager.h"
#include "src/ui/CountedAssetCache.h"
#include "src/ui/UITemplateSource.h"

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Quarn {

class QuarnUIManager;
class UIFormBase;

class UIManager : public ManagerBase {
public:
    explicit UIManager(QuarnUIManager& owner);

    std::unordered_map<int64_t, Engine::Ref<Engine::GameObject>> UIFormDic;
    std::unordered_map<int64_t, Engine::Ref<Engine::GameObject>> PrefabDic;
    std::unordered_map<std::string, Engine::Ref<Engine::GameObject>> BattleResDic;
    std::vector<Engine::Ref<Engine::GameObject>> releaseBattleResDic;
    CountedAssetCache<Engine::SkeletonData> skeleDic;
    CountedAssetCache<Engine::Object> ObjDic;
    float time = 10;
    float timer = 0;

    void Init() override {}

    void OpenUIForm(int32_t uiFormId, std::any userData, const std::string& isNeedLoading,
                    BaseAction<std::string> onOpen);
    void PreLoadUIForm(int32_t uiFormId, std::any userData, BaseAction<> onComplete);
    bool IsExists(int32_t uiFormId, const std::any& userData, const std::string& isNeedLoading);
    bool IsLoading(int32_t uiFormId) const;
    bool CheckFormBaseActive(int32_t uiFormId) const;
    void CloseUIform(int32_t uiFormId, int32_t type);
    void CloseUIForm(UIFormBase* formBase, int32_t type);
    void HideAllUI();
    void OpenUI(const std::shared_ptr<Sys_UIFormEntity>& row, UIFormBase* form, const std::string& isNeedLoading,
                const BaseAction<std::string>& onOpen);

    // ---- counted caches ----
    using OnSkeleton = BaseAction<std::string, std::shared_ptr<Engine::SkeletonData>>;
    void LoadSkeletonDataAssetByPath(const std::string& skeletonPath, const std::string& name, OnSkeleton OnComplete);
    std::shared_ptr<Engine::SkeletonData> TryGetSpineAssets(const std::string& path);
    std::shared_ptr<Engine::SkeletonData> TryGetSpineAssetsWithNoCount(const std::string& path);
    bool ReleaseSkeletonDataAssetByPath(const std::string& skeletonPath);
    // Every 10 s of game time at most: "skeleDicHandleCount数量==<cached paths>" as an error.
    void DebugskeleDicHandleCount();
    void LoadAssets(const std::string& path, BaseAction<std::shared_ptr<Engine::Object>> OnComplete);
    bool ReleaseLoadAssetsDataAssetByPath(const std::string& path);

    // ---- images ----
    void SetImage(Engine::UI::Image* image, const std::string& path, bool SetNativeSize);
    void SetSpriteRenderer(Engine::GameObject* go, const std::string& path, BaseAction<> onComplete);
    void ReleaseSpriteRenderer(Engine::GameObject* go);

    // ---- UI items ----
    void CreateUIItem(int32_t UIItemId, BaseAction<Engine::GameObject*> OnComplete);
    Engine::GameObject* CreateUIItem(int32_t UIItemId);
    void CreateUIItemString(const std::string& AssetPath, const std::string& ResName,
                            BaseAction<Engine::GameObject*, std::string> OnComplete);
    void ReleaseBattleResDic();
    void ClearChildAll(Engine::Transform* parent);
    void ClearChild(Engine::Transform* item);
    void Destory() { PrefabDic.clear(); }

    // ---- utilities for scripts (UIManagerUtilities.cpp) ----
    // The object's own active flag (false for none).
    bool IsActive(Engine::GameObject* go) const;
    // Destroyed at the end of the frame / at once; nothing for none.
    void DestroyGameObject(Engine::GameObject* go);
    void DestroyGameObjectImmediate(Engine::GameObject* go);
    // The entry component's LuaTransform.
    Engine::Transform* GetGameEntryTransform() const;
    // Makes action the long-press callback of the object's long-press button ("按钮为空" for no
    // object; nothing for an object without such a button).
    void AddButtonLongonClick(Engine::GameObject* go, BaseAction<> action);
    // Does nothing: a long-press callback stays until it is replaced.
    void RemoveUIButtonLongonClick(Engine::GameObject* go) { (void)go; }
    // "RRGGBB" in upper-case hexadecimal, each channel times 255 rounded to even; alpha ignored.
    std::string ColorToHex(Engine::Color color) const;
    // A default tween of a 2D vector from start to end; each step stores the value and calls
    // callback with it. A callback that raises is written to the console once and not called
    // again; the tween runs on to its end.
    std::shared_ptr<Engine::Tweening::Tweener<Engine::Vector2>> DoVector2(Engine::Vector2 start, Engine::Vector2 end,
                                                                          float duration,
                                                                          BaseAction<Engine::Vector2> callback);
    // Does nothing (the sheets load through QuarnUIManager::GetAtals).
    void GetAtals(const std::string& path, const std::string& name, TextureTpSheetManager::OnSheet onComplete) {
        (void)path, (void)name, (void)onComplete;
    }
    // The instances CreateUIItemString spawned and ReleaseBattleResDic has not yet released.
    size_t BattleResInstanceCount() const { return m_BattleResInstances.size(); }

    // The row of a form id: the table's, else the built-in rows of forms 10 and 200 when builtIn.
    static std::shared_ptr<Sys_UIFormEntity> FindRow(int32_t uiFormId, bool builtIn);
    // The asset-path column of the current language (empty for an unknown language).
    static std::string AssetPathOf(const Sys_UIFormEntity& row, int32_t language);
    static std::string AddressOf(const std::string& assetPath);

    // The open list as it stands (live forms only).
    std::vector<UIFormBase*> OpenForms() const;
    // The form leaves the open list (its destruction).
    void RemoveOpenForm(const UIFormBase& form);

private:
    enum class ModeStep { InOpenList, FromPool, BeforeLoad, Placed };
    struct PendingOpen {
        std::shared_ptr<Sys_UIFormEntity> row;
        std::any userData;
        std::string mode;
        BaseAction<std::string> onOpen;
        bool preload = false;
        BaseAction<> onComplete;
    };

    void ApplyLoadingMode(ModeStep step, const std::string& mode);
    void StartLoad(int32_t uiFormId, PendingOpen open);
    void OnLoaded(int32_t uiFormId, PendingOpen open, UITemplateLoadPtr handle);
    UIFormBase* Place(int32_t uiFormId, const PendingOpen& open, const UITemplateLoadPtr& handle);
    void FinishLoading(int32_t uiFormId);
    UIFormBase* FindOpen(int32_t uiFormId) const;
    bool IsListed(const UIFormBase& form) const;

    QuarnUIManager& m_Owner;
    Engine::WalkList<Engine::Ref<UIFormBase>> m_OpenUIFormList;
    std::vector<int32_t> m_LoadingUIFormList;
    // Preload completions waiting for the load in flight of their id.
    std::unordered_map<int32_t, std::vector<BaseAction<>>> m_WaitingPreloads;
    std::vector<Engine::Ref<Engine::Transform>> m_BattleResInstances;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quarn
