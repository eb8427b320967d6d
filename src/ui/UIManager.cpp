/*
 * Opens, preloads and closes UI forms by id. A request finds its row, takes a matching form out of
 * the pool, then checks the open list, and starts a template load only when neither has the form.
 * The id stays in the loading list until OnLoaded has had Place copy, initialise and list the
 * form; the waiting callbacks run after that. Loading modes re-enter OpenUIForm for the loading
 * forms, and form hooks may destroy a form, so forms are held through Engine::Ref across such
 * calls and tested again afterwards.
 */
#include "src/ui/UIManager.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Console.h"
#include "engine/core/ScriptErrorLog.h"
#include "engine/ui/RectTransform.h"
#include "src/core/FrameworkSlots.h"
#include "src/data/TableSlots.h"
#include "src/data/tables/DataTableManager.h"
#include "src/data/tables/sys/Sys_UIFormDBModel.h"
#include "src/ui/QuarnUIManager.h"
#include "src/ui/UIFormBase.h"
#include "src/ui/UISlots.h"

#include <algorithm>
#include <exception>

namespace Quarn {
namespace {
constexpr const char* kFormAddressPrefix = "Assets/Download/UI/UIPrefab/";
constexpr const char* kTemplateExtension = ".prefab";

// Lets OpenUIForm work for ids 10 and 200 when the table has no row for them. Id 10 gives
// LoginPanel in group 1, id 200 gives Tip in group 4, and another id gives null. A new row is made
// on each call, so forms do not share it.
std::shared_ptr<Sys_UIFormEntity> BuiltInRow(int32_t id) {
    if (id != 10 && id != 200) return nullptr;
    auto row = std::make_shared<Sys_UIFormEntity>();
    row->Id = id;
    row->Desc = id == 10 ? "登录界面" : "Tip";
    row->Name = id == 10 ? "LoginPanel" : "Tip";
    row->UIgroupId = id == 10 ? 1 : 4;
    row->ShowMode = 1;
    const std::string path = id == 10 ? "FormChinese/LoginPanel" : "FormChinese/WaitTipPanel";
    // One path fills all five language columns, so AssetPathOf returns it for languages 0 to 4.
    row->AssetPath_Chinese = row->AssetPath_Enlish = row->AssetPath_Japanese = row->AssetPath_Korean =
        row->AssetPath_ChineseTraditional = path;
    return row;
}

// Runs a host or script hook of a form; what it throws is logged, and the caller goes on.
template <class F>
void Guarded(const char* what, int32_t id, F&& f) {
    Engine::GuardScript([&] { return fmt::format("UIManager: {} form {}", what, id); }, f);
}
}  // namespace

// A table row wins over a built-in one. A null table, model or row falls through to the built-in
// rows, which OpenUIForm asks for and PreLoadUIForm does not.
std::shared_ptr<Sys_UIFormEntity> UIManager::FindRow(int32_t uiFormId, bool builtIn) {
    if (Tables.DataTable)
        if (const auto& model = Tables.DataTable->Sys_UIFormDBModel())
            if (auto row = model->Get(uiFormId)) return row;
    return builtIn ? BuiltInRow(uiFormId) : nullptr;
}

std::string UIManager::AssetPathOf(const Sys_UIFormEntity& row, int32_t language) {
    switch (language) {
        case 0:
            return row.AssetPath_Chinese;
        case 1:
            return row.AssetPath_ChineseTraditional;
        case 2:
            return row.AssetPath_Japanese;
        case 3:
            return row.AssetPath_Korean;
        case 4:
            return row.AssetPath_Enlish;
        default:
            return {};
    }
}

// "FormChinese/LoginPanel" becomes "Assets/Download/UI/UIPrefab/FormChinese/LoginPanel.prefab".
// Prefix and extension take 35 characters, so the 64 reserved beside the path spare the appends a
// second allocation.
std::string UIManager::AddressOf(const std::string& assetPath) {
    std::string address;
    address.reserve(64 + assetPath.size());
    address.append(kFormAddressPrefix).append(assetPath).append(kTemplateExtension);
    return address;
}

// Gives the first live match. References to destroyed forms can still be in the list, hence the
// null test before the id is read.
UIFormBase* UIManager::FindOpen(int32_t uiFormId) const {
    auto* r = const_cast<Engine::WalkList<Engine::Ref<UIFormBase>>&>(m_OpenUIFormList)
                  .Find([uiFormId](const Engine::Ref<UIFormBase>& f) { return f.Get() && f->UIFormId == uiFormId; });
    return r ? r->Get() : nullptr;
}

bool UIManager::IsListed(const UIFormBase& form) const {
    bool found = false;
    m_OpenUIFormList.ForEach([&](const Engine::Ref<UIFormBase>& f) { found = found || f.Get() == &form; });
    return found;
}

std::vector<UIFormBase*> UIManager::OpenForms() const {
    std::vector<UIFormBase*> out;
    m_OpenUIFormList.ForEach([&](const Engine::Ref<UIFormBase>& f) {
        if (auto* p = f.Get()) out.push_back(p);
    });
    return out;
}

// Sweeps out references to destroyed forms as well as the given one.
void UIManager::RemoveOpenForm(const UIFormBase& form) {
    m_OpenUIFormList.RemoveAllIf([&form](const Engine::Ref<UIFormBase>& f) { return !f.Get() || f.Get() == &form; });
}

bool UIManager::IsLoading(int32_t uiFormId) const {
    return std::find(m_LoadingUIFormList.begin(), m_LoadingUIFormList.end(), uiFormId) != m_LoadingUIFormList.end();
}

// A form can be listed and yet inactive, for example after a preload, so being found is not
// enough.
bool UIManager::CheckFormBaseActive(int32_t uiFormId) const {
    UIFormBase* f = FindOpen(uiFormId);
    return f && f->IsActive;
}

// Each road calls this at its own step. Mode "3" on a reused form opens form 3 with data 1; on a
// fresh load it acts as mode "2", opening form 3 without data unless LoadingActive is set, and
// closing it once placed. Mode "5" opens form 3 with data 3 at the steps before placing and closes
// it at Placed, while mode "4" leaves it open. The nested opens pass "0", which matches no branch,
// so the recursion ends there.
void UIManager::ApplyLoadingMode(ModeStep step, const std::string& mode) {
    auto open3 = [this](std::any data) { OpenUIForm(3, std::move(data), "0", nullptr); };
    const bool reuse = step == ModeStep::InOpenList || step == ModeStep::FromPool;
    if (mode == "1") {
        if (step == ModeStep::BeforeLoad) OpenUIForm(1, std::any(), "0", nullptr);
        if (step == ModeStep::Placed) CloseUIform(1, 1);
    } else if (mode == "2" || mode == "3") {
        if (reuse && mode == "3") open3(std::any(int32_t{1}));
        if (step == ModeStep::BeforeLoad && !m_Owner.LoadingActive) open3(std::any());
        if (step == ModeStep::Placed) CloseUIform(3, 1);
    } else if (mode == "4" || mode == "5" || mode == "6") {
        const int32_t n = mode[0] - '2';  // "4" -> 2, "5" -> 3, "6" -> 4
        if (step != ModeStep::Placed) open3(std::any(n));
        if (step == ModeStep::Placed && mode != "4") CloseUIform(3, 1);
    }
}

// More than a test: a listed form is shown and opened again with the new userData, so callers must
// not open it a second time.
bool UIManager::IsExists(int32_t uiFormId, const std::any& userData, const std::string& isNeedLoading) {
    UIFormBase* form = FindOpen(uiFormId);
    if (!form) return false;
    Engine::Ref<UIFormBase> keep(form);
    ApplyLoadingMode(ModeStep::InOpenList, isNeedLoading);
    // The mode step may have destroyed the form. The answer is still true, so the caller starts no
    // load for this request.
    if (!keep.Get()) return true;
    m_Owner.ShowUI(form);
    form->Open(userData, false);
    return true;
}

void UIManager::OpenUIForm(int32_t uiFormId, std::any userData, const std::string& isNeedLoading,
                           BaseAction<std::string> onOpen) {
    auto row = FindRow(uiFormId, true);
    if (!row) {
        Engine::Console::Log("Sys_UIForm表里没有对应UI窗体:{}", uiFormId);
        return;
    }
    // Dequeue comes before the open-list check because a form may be in both lists. Were it left
    // in the pool while IsExists reopens it, UIPool::CheckClear could destroy it in use.
    UIFormBase* pooled = m_Owner.Dequeue(uiFormId);
    if (IsExists(uiFormId, userData, isNeedLoading)) {
        if (onOpen) onOpen(isNeedLoading);
        Engine::Console::Log("已经有了{} {} ID:{}", row->Name, row->Desc, uiFormId);
        return;
    }
    if (pooled) {
        Engine::Ref<UIFormBase> keep(pooled);
        ApplyLoadingMode(ModeStep::FromPool, isNeedLoading);
        if (!keep.Get()) return;
        pooled->Open(std::move(userData), false);
        if (onOpen) onOpen(isNeedLoading);
        // Open may have destroyed the form or listed it already, so both are checked before
        // adding; a duplicate entry would make walks visit it twice.
        if (keep.Get() && !IsListed(*pooled)) m_OpenUIFormList.Add(keep);
        return;
    }
    Engine::Console::Log("初始化UI：{} {} ID:{}", row->Name, row->Desc, uiFormId);
    if (IsLoading(uiFormId)) return;  // the load under way places it; this request is dropped
    PendingOpen open{row, std::move(userData), isNeedLoading, std::move(onOpen), false, nullptr};
    // The id must be listed before the mode step. Opening form 1 with mode "1" calls OpenUIForm
    // for form 1 again from BeforeLoad; that inner call finds the id loading and returns instead
    // of starting a second load.
    m_LoadingUIFormList.push_back(uiFormId);
    ApplyLoadingMode(ModeStep::BeforeLoad, isNeedLoading);
    StartLoad(uiFormId, std::move(open));
}

void UIManager::PreLoadUIForm(int32_t uiFormId, std::any userData, BaseAction<> onComplete) {
    auto row = FindRow(uiFormId, false);
    if (!row) {
        Engine::Console::Log("{}:Sys_UIForm表里没有对应UI窗体", uiFormId);
        if (onComplete) onComplete();  // nothing to wait for
        return;
    }
    if (UIFormBase* pooled = m_Owner.Dequeue(uiFormId)) {
        // Taken from the pool shown: hide it again and keep it listed, as a fresh preload is.
        m_Owner.HideUI(pooled);
        if (!IsListed(*pooled)) m_OpenUIFormList.Add(Engine::Ref<UIFormBase>(pooled));
        if (onComplete) onComplete();
        return;
    }
    // A form already open is not hidden here: IsExists shows it and opens it again with this
    // userData.
    if (IsExists(uiFormId, userData, "0")) {
        Engine::Console::Log("已经有了{} {} ID:{}", row->Name, row->Desc, uiFormId);
        if (onComplete) onComplete();
        return;
    }
    Engine::Console::Log("初始化UI：{} {} ID:{}", row->Name, row->Desc, uiFormId);
    // Unlike an open, a preload that meets a load under way is not lost: its callback is parked,
    // and OnLoaded runs it whether the load succeeds or fails.
    if (IsLoading(uiFormId)) {
        if (onComplete) m_WaitingPreloads[uiFormId].push_back(std::move(onComplete));
        return;
    }
    m_LoadingUIFormList.push_back(uiFormId);
    StartLoad(uiFormId, PendingOpen{row, std::move(userData), "0", nullptr, true, std::move(onComplete)});
}

void UIManager::StartLoad(int32_t uiFormId, PendingOpen open) {
    const std::string address = AddressOf(AssetPathOf(*open.row, static_cast<int32_t>(Framework.CurrLanguage)));
    const auto& loader = m_Owner.TemplateSource().LoadTemplate;
    if (!loader) {
        Engine::Console::Warning("UI form {}: no template loader is set; \"{}\" is not loaded", uiFormId, address);
        // Going through OnLoaded with a null handle still clears the loading id and runs the
        // callbacks, so a later request can try again.
        OnLoaded(uiFormId, std::move(open), nullptr);
        return;
    }
    // The load may finish after the owner is gone, and this object belongs to the owner. The
    // callback therefore tests the weak pointer before it touches any member, and releases the
    // handle itself because OnLoaded will not run.
    std::weak_ptr<QuarnUIManager> alive = m_Owner.weak_from_this();
    loader(address, [this, alive, uiFormId, open = std::move(open)](UITemplateLoadPtr handle) mutable {
        if (alive.expired()) {
            if (handle && handle->IsValid()) handle->Release();
            return;
        }
        OnLoaded(uiFormId, std::move(open), std::move(handle));
    });
}

void UIManager::FinishLoading(int32_t uiFormId) {
    auto it = std::find(m_LoadingUIFormList.begin(), m_LoadingUIFormList.end(), uiFormId);
    if (it != m_LoadingUIFormList.end()) m_LoadingUIFormList.erase(it);
}

// Returns null on each failure and leaves the handle to OnLoaded, which releases it. Once a copy
// exists, a failure must also destroy that copy, as the form-component check does.
UIFormBase* UIManager::Place(int32_t uiFormId, const PendingOpen& open, const UITemplateLoadPtr& handle) {
    const Sys_UIFormEntity& row = *open.row;
    if (!handle) return nullptr;  // no loader: already reported
    if (!handle->IsValid() || !handle->Succeeded() || !handle->Result()) {
        Engine::Console::Error("UI form {}: the template of {} did not load: {}", uiFormId, row.Name, handle->Error());
        return nullptr;
    }
    UIGroup* group = m_Owner.GetUIGroup(row.UIgroupId);
    Engine::Transform* parent = group ? group->Group.Get() : nullptr;
    if (!parent) {
        Engine::Console::Error("UI form {}: no UI group {} to place {} in", uiFormId, row.UIgroupId, row.Name);
        return nullptr;
    }
    Engine::GameObject* instance = Engine::Instantiate(*handle->Result(), parent);
    if (!instance) {
        Engine::Console::Error("UI form {}: the template of {} could not be copied", uiFormId, row.Name);
        return nullptr;
    }
    auto* form = instance->GetComponent<UIFormBase>();
    if (!form) {
        Engine::Console::Error("UI form {}: the template of {} has no form component", uiFormId, row.Name);
        Engine::Object::Destroy(instance);
        return nullptr;
    }
    // Registered under the instance id, the same key UIPool::DestroyForm uses to release it.
    if (open.preload) m_Owner.RegisterInstanceResource(instance->GetInstanceID(), instance);
    Engine::Transform* t = instance->transform();
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalScale({1, 1, 1});
    if (auto* rt = dynamic_cast<Engine::RectTransform*>(t)) {
        using Edge = Engine::RectTransform::Edge;
        // The anchors are set last, so the form ends up anchored across its whole parent, 0 to 1
        // on both axes.
        rt->SetInsetAndSizeFromParentEdge(Edge::Left, 0, 0);
        rt->SetInsetAndSizeFromParentEdge(Edge::Top, 0, 0);
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
    }
    form->SetManager(m_Owner.weak_from_this());
    Engine::Ref<UIFormBase> keep(form);
    BaseAction<> initComplete;
    // The data, callback and mode are copied into the closure because open is only borrowed for
    // this call and the closure may be kept longer. A preload gets an empty closure, so finishing
    // Init does not open the form.
    if (!open.preload) {
        std::any data = open.userData;
        BaseAction<std::string> onOpen = open.onOpen;
        std::string mode = open.mode;
        initComplete = BaseAction<>::From([keep, data, onOpen, mode] {
            if (auto* f = keep.Get()) f->Open(data, false);
            if (onOpen) onOpen(mode);
        });
    } else {
        initComplete = BaseAction<>::From([] {});
    }
    // An exception stops here, so the steps below still store the handle and list the form.
    Guarded("initialising", uiFormId, [&] {
        form->Init(row.Id, open.row, row.UIgroupId, row.DisableUIlayer == 0, row.IsLock == 1, open.userData,
                   initComplete, handle);
    });
    form = keep.Get();
    if (!form) return nullptr;                                 // destroyed while it initialised
    if (!form->asyncOperation) form->asyncOperation = handle;  // kept even when Init stopped early
    if (!IsListed(*form)) m_OpenUIFormList.Add(keep);
    return form;
}

void UIManager::OnLoaded(int32_t uiFormId, PendingOpen open, UITemplateLoadPtr handle) {
    UIFormBase* form = Place(uiFormId, open, handle);
    if (!form && handle && handle->IsValid()) handle->Release();
    // The id is cleared before any callback runs, so a callback that opens this form again is not
    // dropped as already loading.
    FinishLoading(uiFormId);
    if (open.preload) {
        if (form) form->gameObject()->SetActive(false);
        if (open.onComplete) open.onComplete();
    } else {
        ApplyLoadingMode(ModeStep::Placed, open.mode);
    }
    m_Owner.FormLoadFinished.Invoke(uiFormId, form != nullptr);
    auto waiting = m_WaitingPreloads.find(uiFormId);
    if (waiting != m_WaitingPreloads.end()) {
        // The callbacks are moved out and the entry erased before they run, since one of them may
        // preload the same id and add to the map.
        auto callbacks = std::move(waiting->second);
        m_WaitingPreloads.erase(waiting);
        for (auto& cb : callbacks)
            if (cb) cb();
    }
}

void UIManager::CloseUIform(int32_t uiFormId, int32_t type) {
    if (UIFormBase* f = FindOpen(uiFormId)) CloseUIForm(f, type);
}

// ToClose is skipped for a form that is already inactive. Type 2 also takes the form off the open
// list; other types leave it listed, so a later open can reuse it.
void UIManager::CloseUIForm(UIFormBase* formBase, int32_t type) {
    if (!formBase) return;
    Engine::Ref<UIFormBase> keep(formBase);
    if (formBase->gameObject()->activeSelf()) formBase->ToClose(type);
    if (type == 2) {
        if (auto* f = keep.Get())
            RemoveOpenForm(*f);
        else
            RemoveOpenForm(*formBase);
    }
}

void UIManager::HideAllUI() {
    // The count taken at the start bounds the walk, so forms that closing adds to the end are not
    // closed as well. With 5 entries, a sixth added meanwhile is left alone.
    size_t left = m_OpenUIFormList.Count();
    m_OpenUIFormList.Walk([&](Engine::Ref<UIFormBase>& r) {
        if (left == 0) return;
        --left;
        UIFormBase* f = r.Get();
        if (!f) return;
        const int32_t id = f->UIFormId;
        // These are UI_MainDown, UI_MainPanel and UI_Guide, which stay open.
        if (id == 103 || id == 104 || id == 144) return;
        CloseUIForm(f, 1);
    });
}

void UIManager::OpenUI(const std::shared_ptr<Sys_UIFormEntity>&, UIFormBase*, const std::string& isNeedLoading,
                       const BaseAction<std::string>& onOpen) {
    if (onOpen) onOpen(isNeedLoading);
}

}  // namespace Quarn
