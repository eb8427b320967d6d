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

#include "engine/core/GameObject.h"
#include "engine/core/WalkList.h"
#include "src/base/BaseAction.h"
#include "src/core/ManagerBase.h"
#include "src/data/tables/sys/Sys_UIFormEntity.h"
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
    explicit UIManager(QuarnUIManager& owner) : m_Owner(owner) {}

    std::unordered_map<int64_t, Engine::Ref<Engine::GameObject>> UIFormDic;
    std::unordered_map<int64_t, Engine::Ref<Engine::GameObject>> PrefabDic;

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
};

}  // namespace Quarn
