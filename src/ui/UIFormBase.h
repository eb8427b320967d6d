#pragma once
// UIFormBase: the component on the root of every form template. The UI manager initialises,
// opens and closes forms only through it; concrete forms override the four hooks.
//
//   Init     stores the row and flags, runs OnInit, then the completion callback (which opens
//            the form on the open road), then sets IsActive (unless that first open closed
//            the form), then keeps the load handle
//   Open     new user data unless isFormInit; sorting when the form takes part in it; OnOpen
//   Close    clears IsActive and asks the manager to close it (which calls ToClose while active);
//            from its OnOpen before the manager lists it, the form calls ToClose itself
//   ToClose  sorting, OnClose, CloseTime; then hides (type 1) or destroys (other types), unless
//            close animations hold the form (hasCloseAnim > 0): then the pending type is kept
//            and CompleteHeldClose, called by the animation when it ends, finishes it. A close
//            asked from inside its own OnClose does not run OnClose again: the close under way
//            goes on, as a destroy when the inner one asked for one (a type other than 1)
// At destruction the manager hears of it first (the form leaves the open list and the pool),
// then the load handle and the instance record are released and OnBeforDestroy runs.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "src/base/BaseAction.h"
#include "src/data/tables/sys/Sys_UIFormEntity.h"
#include "src/ui/UITemplateSource.h"

#include <any>
#include <map>
#include <memory>
#include <vector>

namespace Quarn {

class QuarnUIManager;

class UIFormBase : public Engine::Component {
public:
    std::map<int32_t, Engine::Ref<Engine::UI::Text>> controlDic;
    bool IsActive = false;
    int32_t UIFormId = 0;
    std::shared_ptr<Sys_UIFormEntity> SysUIForm;
    uint8_t GrooupId = 0;
    Engine::Ref<Engine::Canvas> CurrCanvas;
    float CloseTime = 0;
    bool DisableUILayer = false;
    bool IsLock = false;
    std::any UserData;
    BaseAction<> m_InitComplate;
    std::vector<Engine::Ref<Engine::Transform>> UIAnimList;
    BaseAction<> InitAnimEvent;
    BaseAction<> OpenAnimEvent;
    BaseAction<> CloseAnimEvent;
    int32_t hasCloseAnim = 0;
    UITemplateLoadPtr asyncOperation;

    virtual void OnInit(std::any userData) { (void)userData; }
    virtual void OnOpen(std::any userData) { (void)userData; }
    virtual void OnClose() {}
    virtual void OnBeforDestroy() {}

    void Init(int32_t uiFormId, std::shared_ptr<Sys_UIFormEntity> sysUIForm, uint8_t grooupId, bool disableUILayer,
              bool isLock, std::any userData, BaseAction<> initComplete, UITemplateLoadPtr handle);
    void Open(std::any userData, bool isFormInit);
    void Close(int32_t type);
    void ToClose(int32_t type);
    void ItemOnClose() { OnClose(); }
    // The close held by close animations, if any (0 when none is pending).
    int32_t pendingCloseType() const { return m_PendingCloseType; }
    // Finishes a held close: hides for type 1, destroys for the others, clears IsActive.
    void CompleteHeldClose();

    // Runs action every frame for as long as the form's object exists.
    void BundUpdate(std::function<void()> action);
    // Registers the text elements below the form by their index in hierarchy order; an index
    // already registered is kept.
    void FindChildrenControl();
    // Scales each registered text's size by the screen width over 1080, rounded up.
    void SetFont();

    // The manager that placed the form (set by it); forms placed by hand use the entry's.
    void SetManager(std::weak_ptr<QuarnUIManager> manager) { m_Manager = std::move(manager); }
    std::shared_ptr<QuarnUIManager> Manager() const;
    // The form's FreezeMode, 0 without a row.
    uint8_t FreezeMode() const { return SysUIForm ? SysUIForm->FreezeMode : 0; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::weak_ptr<QuarnUIManager> m_Manager;
    int32_t m_PendingCloseType = 0;
    bool m_InOnClose = false;    // OnClose of a ToClose is running
    int32_t m_ClosingType = 0;   // the type that close completes with
    int32_t m_CloseCount = 0;    // ToClose calls, to see whether a request reached the form
    int32_t m_OpeningDepth = 0;  // OnOpen calls under way
};

ENGINE_DECLARE_COMPONENT(UIFormBase);

// A component with nothing to do, kept for the scripts that name it.
class MessageBox final : public Engine::Component {};
ENGINE_DECLARE_COMPONENT(MessageBox);

}  // namespace Quarn
