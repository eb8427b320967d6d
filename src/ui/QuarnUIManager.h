#pragma once
// QuarnUIManager: the UI manager of the entry component (GameEntry::UI). It owns the form back
// end (m_UIManager), the sorting counters of the UI groups (UILayer), the form pool (UIPool) and
// the group table, and is what scripts and procedures call to open, preload and close forms.
//
// Init reads "UI_PoolMaxCount", "UI_Expire" and "UI_ClearInterval" for the device grade, sets
// the root canvas scaler to the screen size and registers the entry component's UI groups
// (Configure does the same from given values). OnUpdate runs the pool expiry every
// UIClearInterval seconds of game time. Templates load through the template source (a seam, see
// UITemplateSource.h), by default the content catalog's counted template loads with the pool
// manager's instance records (ContentTemplateSource). It holds the sprite-sheet cache
// (m_TextureTpSheetManager), to which the atlas calls pass straight.
//
// Form ids at this entry are 0 to 255; others are refused with a console error.

#include "engine/core/Ref.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"
#include "src/base/BaseAction.h"
#include "src/core/ManagerBase.h"
#include "src/resources/TextureTpSheetManager.h"
#include "src/ui/UIGroup.h"
#include "src/ui/UILayer.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIPool.h"
#include "src/ui/UITemplateSource.h"

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quarn {

class UIFormBase;

class QuarnUIManager : public ManagerBase, public std::enable_shared_from_this<QuarnUIManager> {
public:
    QuarnUIManager();
    ~QuarnUIManager() override;

    struct Settings {
        int32_t poolMaxCount = 10;
        int32_t expire = 60;
        int32_t clearInterval = 30;
        std::vector<UIGroup> groups;
        Engine::Ref<Engine::CanvasScaler> rootScaler;
        int32_t standardWidth = 1080;
        int32_t standardHeight = 1920;
    };

    // The entry component's editor fields Init reads (the entry component sets them before Init):
    // its UI groups, the root canvas scaler and the reference size.
    std::vector<UIGroup> UIGroups;
    Engine::Ref<Engine::CanvasScaler> UIRootCanvasScaler;
    int32_t StandardWidth = 1080;
    int32_t StandardHeight = 1920;

    void Init() override;
    void Configure(const Settings& settings);
    void OnUpdate();
    void Dispose() {}

    // The id is taken whole (scripts give 64-bit integers): one outside 0 to 255 is refused with a
    // console error, never read as its low bits (4294967306 is not form 10).
    void OpenUIForm(int64_t uiFormId, std::any userData, const std::string& isNeedLoading,
                    BaseAction<std::string> onOpen);
    void PreLoadUIForm(int64_t uiFormId, std::any userData, BaseAction<> onComplete);
    void CloseUIform(int32_t uiFormId, int32_t type, bool changeType);
    void HideAllUI();

    void ShowUI(UIFormBase* form);
    void HideUI(UIFormBase* form);
    UIFormBase* Dequeue(int32_t uiformId);
    void Enqueue(UIFormBase* form);
    void SetSortingOrder(UIFormBase* formBase, bool isAdd);
    UIGroup* GetUIGroup(uint8_t id);

    void LoadingFormCanvasScaler();
    void FullFormCanvasScaler();
    void NormalFormCanvasScaler() {}

    // ---- the sprite-sheet cache ----
    void GetAtals(const std::string& path, const std::string& name, TextureTpSheetManager::OnSheet onComplete) {
        m_TextureTpSheetManager.LoadSprite(path, name, std::move(onComplete));
    }
    void GetAtals2(const std::string& path, const std::string& name, TextureTpSheetManager::OnSheet onComplete) {
        m_TextureTpSheetManager.LoadSprite2(path, name, std::move(onComplete));
    }
    void ReleaseAtlas(const std::string& path) { m_TextureTpSheetManager.ReleaseAtlas(path); }
    auto& LoadAtlas() { return m_TextureTpSheetManager.LoadAtlas(); }
    auto& LoadAtlas2() { return m_TextureTpSheetManager.LoadAtlas2(); }

    // ---- caches, images and UI items of the back end ----
    void LoadDataAssets(const std::string& skeletonPath, const std::string& name, UIManager::OnSkeleton onComplete) {
        m_UIManager->LoadSkeletonDataAssetByPath(skeletonPath, name, std::move(onComplete));
    }
    bool ReleaseSpine(const std::string& skeletonPath) {
        return m_UIManager->ReleaseSkeletonDataAssetByPath(skeletonPath);
    }
    void SetImage(Engine::UI::Image* image, const std::string& path, bool setNativeSize) {
        m_UIManager->SetImage(image, path, setNativeSize);
    }
    void SetSpriteRenderer(Engine::GameObject* go, const std::string& path, BaseAction<> onComplete) {
        m_UIManager->SetSpriteRenderer(go, path, std::move(onComplete));
    }
    void ReleaseSpriteRenderer(Engine::GameObject* go) { m_UIManager->ReleaseSpriteRenderer(go); }
    void CreateUIItem(int32_t id, BaseAction<Engine::GameObject*> onComplete) {
        m_UIManager->CreateUIItem(id, std::move(onComplete));
    }
    Engine::GameObject* CreateUIItem(int32_t id) { return m_UIManager->CreateUIItem(id); }
    void CreateUIItemString(const std::string& assetPath, const std::string& resName,
                            BaseAction<Engine::GameObject*, std::string> onComplete) {
        m_UIManager->CreateUIItemString(assetPath, resName, std::move(onComplete));
    }
    void ClearChildAll(Engine::Transform* parent) { m_UIManager->ClearChildAll(parent); }
    void ClearChild(Engine::Transform* item) { m_UIManager->ClearChild(item); }

    // ---- utilities for scripts (QuarnUIManagerUtilities.cpp; the first ones pass to the back end) ----
    bool IsActive(Engine::GameObject* go) const { return m_UIManager->IsActive(go); }
    void DestroyGameObject(Engine::GameObject* go) { m_UIManager->DestroyGameObject(go); }
    void DestroyGameObjectImmediate(Engine::GameObject* go) { m_UIManager->DestroyGameObjectImmediate(go); }
    Engine::Transform* GetGameEntryTransform() const { return m_UIManager->GetGameEntryTransform(); }
    void AddButtonLongonClick(Engine::GameObject* go, BaseAction<> action) {
        m_UIManager->AddButtonLongonClick(go, std::move(action));
    }
    std::string ColorToHex(Engine::Color color) const { return m_UIManager->ColorToHex(color); }
    auto DoVector2(Engine::Vector2 start, Engine::Vector2 end, float duration, BaseAction<Engine::Vector2> callback) {
        return m_UIManager->DoVector2(start, end, duration, std::move(callback));
    }
    // Logs "tmp2 is <the object's components>", then, when the object has a mesh text,
    // "tmp is <that text>" and sets its text.
    void SetMeshText(Engine::GameObject* go, const std::string& text);
    // Logs "更新UI布局" and rebuilds the rectangle's layout at once.
    void UpdateUILayout(Engine::RectTransform* rect);
    // The whole seconds between now and the Unix time a (DateTimeUtil::GetTimesDan_T).
    int64_t GetTime(int32_t a) const;

    bool IsLoading(int32_t uiFormId) const { return m_UIManager->IsLoading(uiFormId); }
    bool CheckFormBaseActive(int32_t uiFormId) const { return m_UIManager->CheckFormBaseActive(uiFormId); }

    // ---- seams and notices ----
    void SetTemplateSource(UITemplateSource source) { m_TemplateSource = std::move(source); }
    const UITemplateSource& TemplateSource() const { return m_TemplateSource; }
    void RegisterInstanceResource(int instanceId, Engine::GameObject* instance);
    void ReleaseInstanceResource(int instanceId);
    // From the form base: the form is being destroyed; it leaves the open list and the pool.
    void OnFormDestroyed(const UIFormBase& form);

    // After each template load of a form, placed or not: (form id, placed). The open's own
    // callback, when it had one, has run by then.
    Engine::UI::UIEvent<int32_t, bool> FormLoadFinished;

    // One line per open form: "<id> <name> group <g> order <o> (shown|hidden)".
    std::vector<std::string> DescribeOpenForms() const;

    std::shared_ptr<UIManager> m_UIManager;
    UILayer m_UILayer;
    UIPool m_UIPool;
    std::map<uint8_t, UIGroup> m_UIGroupDic;
    TextureTpSheetManager m_TextureTpSheetManager;
    float m_StandardScreen = 0;
    float m_CurrScreen = 0;
    int32_t UIClearInterval = 30;
    int32_t UIExpire = 60;
    int32_t UIPoolMaxCount = 10;
    bool LoadingActive = false;
    float m_NextRunTime = 0;

private:
    void SetRootScaler(bool log);

    Engine::Ref<Engine::CanvasScaler> m_RootScaler;
    UITemplateSource m_TemplateSource;
};

}  // namespace Quarn
