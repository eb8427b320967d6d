/*
 * Runs the life of a UI form from initialisation through opening and closing to destruction.
 * Closing normally goes through the manager, which calls back into ToClose; counters and flags
 * detect requests made from inside the form's own hooks, where that path may not reach it or would
 * recurse. A close ends in one place, either at once or when a closing animation finishes.
 */
#include "src/ui/UIFormBase.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/EveryFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/ScriptErrorLog.h"
#include "engine/core/Time.h"
#include "src/core/FrameworkSlots.h"
#include "src/data/TableSlots.h"
#include "src/ui/QuarnUIManager.h"
#include "src/ui/UISlots.h"

#include <cmath>

namespace Quarn {

ENGINE_COMPONENT(UIFormBase, ENGINE_FIELD(UIAnimList));
ENGINE_COMPONENT(MessageBox);

std::shared_ptr<QuarnUIManager> UIFormBase::Manager() const {
    // A placing manager that has expired also falls back to the shared one. The result can be
    // null, so callers test it.
    if (auto m = m_Manager.lock()) return m;
    return UserInterface.UI;
}

void UIFormBase::Awake() {
    CurrCanvas = Engine::Ref<Engine::Canvas>(GetComponent<Engine::Canvas>());
}

void UIFormBase::Init(int32_t uiFormId, std::shared_ptr<Sys_UIFormEntity> sysUIForm, uint8_t grooupId,
                      bool disableUILayer, bool isLock, std::any userData, BaseAction<> initComplete,
                      UITemplateLoadPtr handle) {
    UIFormId = uiFormId;
    SysUIForm = std::move(sysUIForm);
    GrooupId = grooupId;
    UserData = userData;
    m_InitComplate = std::move(initComplete);
    DisableUILayer = disableUILayer;
    IsLock = isLock;
    OnInit(std::move(userData));
    // The completion callback may open the form and that open may close it. A changed count
    // reveals this, and IsActive then stays false.
    const int32_t closes = m_CloseCount;
    if (m_InitComplate) m_InitComplate();
    if (m_CloseCount == closes) IsActive = true;  // a close from its first OnOpen stands
    asyncOperation = std::move(handle);
}

void UIFormBase::Open(std::any userData, bool isFormInit) {
    if (!isFormInit) UserData = std::move(userData);
    if (DisableUILayer)
        if (auto m = Manager()) m->SetSortingOrder(this, true);
    ++m_OpeningDepth;
    // The destructor restores the depth even if OnOpen throws; a depth left above zero would make
    // later closes look as if they came from an opening form.
    struct Opening {
        int32_t& depth;
        ~Opening() { --depth; }
    } opening{m_OpeningDepth};
    OnOpen(UserData);
}

void UIFormBase::Close(int32_t type) {
    IsActive = false;
    auto m = Manager();
    if (!m) return;
    // If the manager reaches ToClose, the count moves, say from 3 to 4, and the fallback below is
    // skipped, so OnClose does not run twice for one request.
    const int32_t closes = m_CloseCount;
    m->CloseUIform(UIFormId, type, false);
    // Asked from its OnOpen before the manager lists it (its first open, or one from the pool):
    // the manager does not find it, so the form closes itself, as a listed one would be.
    if (m_OpeningDepth > 0 && m_CloseCount == closes && gameObject()->activeSelf()) ToClose(type);
}

void UIFormBase::ToClose(int32_t type) {
    ++m_CloseCount;
    if (m_InOnClose) {
        // Asked again from its own OnClose: the close under way goes on, a destroy wins.
        if (type != 1) m_ClosingType = type;
        return;
    }
    if (DisableUILayer)
        if (auto m = Manager()) m->SetSortingOrder(this, false);
    {
        m_InOnClose = true;
        struct Closing {
            bool& inOnClose;
            ~Closing() { inOnClose = false; }
        } closing{m_InOnClose};
        m_ClosingType = type;
        OnClose();
        // Read back because a nested request inside OnClose may have changed it: a close begun as
        // type 1 becomes a destroy if the nested call asked for type 2.
        type = m_ClosingType;
    }
    CloseTime = Engine::Time::time();
    // The form stays as it is and only the type is remembered; the end of the animation has to
    // call CompleteHeldClose.
    if (hasCloseAnim > 0) {
        Engine::Console::Log("界面：{} 关闭，有关闭动画", UIFormId);
        m_PendingCloseType = type;
        return;
    }
    m_PendingCloseType = type;
    CompleteHeldClose();
}

void UIFormBase::CompleteHeldClose() {
    const int32_t type = m_PendingCloseType;
    if (type == 0) return;
    // Cleared before acting, so a second call finds 0 and returns.
    m_PendingCloseType = 0;
    if (type == 1)
        gameObject()->SetActive(false);
    else
        Engine::Object::Destroy(gameObject());
    IsActive = false;
}

void UIFormBase::BundUpdate(std::function<void()> action) {
    if (action) {
        // A failing action is written with its form; the frame's other actions go on.
        action = [form = Engine::Ref<UIFormBase>(this), action = std::move(action)] {
            Engine::GuardScript(
                [&] { return fmt::format("UIFormBase: the form {} BundUpdate action", form ? form->UIFormId : 0); },
                action);
        };
    }
    Engine::EveryFrame::Subscribe(Engine::Ref<Engine::Object>(gameObject()), std::move(action));
}

void UIFormBase::FindChildrenControl() {
    auto texts = gameObject()->GetComponentsInChildren<Engine::UI::Text>(true);
    // try_emplace leaves existing keys alone: after a first call with 3 texts, a second that finds
    // 4 only adds index 3.
    for (size_t k = 0; k < texts.size(); ++k)
        controlDic.try_emplace(static_cast<int32_t>(k), Engine::Ref<Engine::UI::Text>(texts[k]));
}

void UIFormBase::SetFont() {
    const float scale = static_cast<float>(Engine::Screen::width()) / 1080.0f;
    // Scales the current size, so repeated calls compound: at width 1620 a size of 25 becomes 38,
    // and a second call would make it 57.
    for (auto& [k, ref] : controlDic)
        if (auto* t = ref.Get()) t->SetFontSize(static_cast<int>(std::ceil(scale * static_cast<float>(t->fontSize()))));
}

void UIFormBase::OnDestroy() {
    // Fetched once and held, so both calls below reach the same manager and it cannot go away
    // between them.
    auto manager = Manager();
    if (manager) manager->OnFormDestroyed(*this);
    if (asyncOperation && asyncOperation->IsValid()) asyncOperation->Release();
    if (manager) manager->ReleaseInstanceResource(gameObject()->GetInstanceID());
    OnBeforDestroy();
}

}  // namespace Quarn
