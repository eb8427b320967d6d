/*
 * Front of the UI system: it checks and forwards requests to the form manager, the layer sorter,
 * the form pool and the template source, and keeps the group table and root scaler itself. Init
 * gathers settings and Configure applies them, which has to happen before groups can be found or
 * the pool limits hold. OnUpdate then drives the timed pool sweep. ShowUI and HideUI switch a
 * form's visible state, and OnFormDestroyed takes a dying form out of the shared lists.
 */
#include "src/ui/QuarnUIManager.h"

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/LayerMask.h"
#include "src/core/FrameworkSlots.h"
#include "src/core/ParamsSettings.h"
#include "src/data/TableSlots.h"
#include "src/ui/ContentTemplateSource.h"
#include "src/ui/UIFormBase.h"
#include "src/ui/UISlots.h"

#include <fmt/format.h>

namespace Quarn {

QuarnUIManager::QuarnUIManager()
    : m_UIManager(std::make_shared<UIManager>(*this)),
      m_UILayer([this](uint8_t group) {
          // The layer object asks for this list when it needs it, so the result follows the forms
          // open at that moment. It holds just the forms of the group whose DisableUILayer is set.
          std::vector<UIFormBase*> out;
          for (UIFormBase* f : m_UIManager->OpenForms())
              if (f->GrooupId == group && f->DisableUILayer) out.push_back(f);
          return out;
      }),
      m_UIPool(*this),
      m_TemplateSource(ContentTemplateSource()) {}

QuarnUIManager::~QuarnUIManager() = default;

void QuarnUIManager::Init() {
    Settings s;
    s.groups = UIGroups;
    s.rootScaler = UIRootCanvasScaler;
    s.standardWidth = StandardWidth;
    s.standardHeight = StandardHeight;
    // Without ParamsSettings the three pool values stay at the defaults of Settings. Otherwise
    // they are read for the current device grade.
    if (Framework.ParamsSettings) {
        auto grade = Framework.CurrDeviceGrade;
        s.poolMaxCount = Framework.ParamsSettings->GetGradeParamData("UI_PoolMaxCount", grade);
        s.expire = Framework.ParamsSettings->GetGradeParamData("UI_Expire", grade);
        s.clearInterval = Framework.ParamsSettings->GetGradeParamData("UI_ClearInterval", grade);
    }
    Configure(s);
}

void QuarnUIManager::Configure(const Settings& s) {
    UIPoolMaxCount = s.poolMaxCount;
    UIExpire = s.expire;
    UIClearInterval = s.clearInterval;
    // Width over height, so 1280 by 720 gives about 1.78; a standard height of 0 gives 0 instead
    // of a division by zero.
    m_StandardScreen =
        s.standardHeight != 0 ? static_cast<float>(s.standardWidth) / static_cast<float>(s.standardHeight) : 0;
    m_CurrScreen = static_cast<float>(Engine::Screen::width()) / static_cast<float>(Engine::Screen::height());
    m_RootScaler = s.rootScaler;
    LoadingFormCanvasScaler();
    // The table holds copies keyed by id. A repeated id overwrites the earlier entry, and entries
    // from a previous Configure stay unless their id comes again.
    for (const auto& g : s.groups) m_UIGroupDic[g.Id] = g;
    m_UILayer.Init(s.groups);
}

void QuarnUIManager::OnUpdate() {
    const float now = Engine::Time::time();
    // m_NextRunTime holds the time of the last sweep. With an interval of 30, a sweep at 100 is
    // followed by one on the first update later than 130.
    if (now > m_NextRunTime + static_cast<float>(UIClearInterval)) {
        m_NextRunTime = now;
        m_UIPool.CheckClear(now, UIExpire);
    }
}

void QuarnUIManager::OpenUIForm(int64_t uiFormId, std::any userData, const std::string& isNeedLoading,
                                BaseAction<std::string> onOpen) {
    // The id arrives as 64 bits and is tested before the narrowing cast, so a value such as 256 is
    // refused and not cut down to another form's id.
    if (uiFormId < 0 || uiFormId > 255) {
        Engine::Console::Error("OpenUIForm: the form id {} is outside 0 to 255; nothing opens", uiFormId);
        return;
    }
    m_UIManager->OpenUIForm(static_cast<int32_t>(uiFormId), std::move(userData), isNeedLoading, std::move(onOpen));
    // The pool check follows each request that passed the range test, with the current
    // UIPoolMaxCount.
    m_UIPool.CheckByOpenUI(UIPoolMaxCount);
}

void QuarnUIManager::PreLoadUIForm(int64_t uiFormId, std::any userData, BaseAction<> onComplete) {
    if (uiFormId < 0 || uiFormId > 255) {
        Engine::Console::Error("PreLoadUIForm: the form id {} is outside 0 to 255; nothing is preloaded", uiFormId);
        // The completion callback runs even for a refused id, so a caller waiting on a series of
        // preloads is not left hanging.
        if (onComplete) onComplete();
        return;
    }
    m_UIManager->PreLoadUIForm(static_cast<int32_t>(uiFormId), std::move(userData), std::move(onComplete));
}

void QuarnUIManager::CloseUIform(int32_t uiFormId, int32_t type, bool) {
    Engine::Console::Log("CloseUIForm=={}", uiFormId);
    m_UIManager->CloseUIform(uiFormId, type);
}

void QuarnUIManager::HideAllUI() {
    m_UIManager->HideAllUI();
}

void QuarnUIManager::ShowUI(UIFormBase* form) {
    if (!form) return;
    Engine::Console::Log("激活一个UI{}", form->UIFormId);
    // FreezeMode 0 also switches the IsActive flag, the canvas and the layer; for other modes just
    // the object's active state changes. HideUI mirrors these steps, so a change to one needs the
    // same change in the other.
    if (form->FreezeMode() == 0) {
        form->IsActive = true;
        if (auto* c = form->CurrCanvas.Get()) c->SetEnabled(true);
        form->gameObject()->SetLayer(Engine::LayerMask::kUI);
    }
    form->gameObject()->SetActive(true);
}

void QuarnUIManager::HideUI(UIFormBase* form) {
    if (!form) return;
    if (form->FreezeMode() == 0) {
        form->IsActive = false;
        if (auto* c = form->CurrCanvas.Get()) c->SetEnabled(false);
        // A hidden form leaves the UI layer for the default one, and ShowUI puts it back.
        form->gameObject()->SetLayer(Engine::LayerMask::kDefault);
    }
    form->gameObject()->SetActive(false);
}

UIFormBase* QuarnUIManager::Dequeue(int32_t uiformId) {
    return m_UIPool.Dequeue(uiformId);
}

void QuarnUIManager::Enqueue(UIFormBase* form) {
    m_UIPool.Enqueue(form);
}

void QuarnUIManager::SetSortingOrder(UIFormBase* formBase, bool isAdd) {
    m_UILayer.SetSortingOrder(formBase, isAdd);
}

UIGroup* QuarnUIManager::GetUIGroup(uint8_t id) {
    auto it = m_UIGroupDic.find(id);
    // The pointer leads into the table itself, so changes made through it are seen by later
    // callers. An unknown id gives null, which callers have to test.
    return it == m_UIGroupDic.end() ? nullptr : &it->second;
}

void QuarnUIManager::SetRootScaler(bool log) {
    auto* scaler = m_RootScaler.Get();
    if (!scaler) return;
    Engine::Vector2 screen(static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height()));
    scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetScreenMatchMode(Engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    scaler->SetMatchWidthOrHeight(0);
    // The reference resolution is the current screen size, not the standard size from the
    // settings. It is read at the time of the call, so a later change of screen size needs another
    // call.
    scaler->SetReferenceResolution(screen);
    if (log) Engine::Console::Log("屏幕尺寸=========({:.1f}, {:.1f})", screen.x, screen.y);
}

void QuarnUIManager::LoadingFormCanvasScaler() {
    SetRootScaler(true);
}

void QuarnUIManager::FullFormCanvasScaler() {
    SetRootScaler(false);
}

void QuarnUIManager::RegisterInstanceResource(int instanceId, Engine::GameObject* instance) {
    // The template source may leave this hook unset; the call then does nothing.
    if (m_TemplateSource.RegisterInstanceResource) m_TemplateSource.RegisterInstanceResource(instanceId, instance);
}

void QuarnUIManager::ReleaseInstanceResource(int instanceId) {
    if (m_TemplateSource.ReleaseInstanceResource) m_TemplateSource.ReleaseInstanceResource(instanceId);
}

void QuarnUIManager::OnFormDestroyed(const UIFormBase& form) {
    // The layer callback and DescribeOpenForms use the open forms without a null test, so a
    // destroyed form must leave that list. It may also be waiting in the pool, hence the second
    // removal.
    m_UIManager->RemoveOpenForm(form);
    m_UIPool.Remove(form);
}

std::vector<std::string> QuarnUIManager::DescribeOpenForms() const {
    std::vector<std::string> out;
    for (UIFormBase* f : m_UIManager->OpenForms()) {
        const Engine::Canvas* c = f->CurrCanvas.Get();
        // A form without a table row is listed under its own name, and one without a canvas shows
        // order 0.
        out.push_back(fmt::format("{} {} group {} order {} ({})", f->UIFormId,
                                  f->SysUIForm ? f->SysUIForm->Name : f->name(), f->GrooupId, c ? c->sortingOrder() : 0,
                                  f->gameObject()->activeSelf() ? "shown" : "hidden"));
    }
    return out;
}

}  // namespace Quarn
