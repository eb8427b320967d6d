/*
 * Shows download and preload progress by reacting to framework events. OnInit subscribes one
 * handler per event and hides the progress elements; the two begin events show what their phase
 * needs, and the update events fill in the figures. The close event destroys the object, and the
 * teardown hook then removes the subscriptions. Each widget is looked up before use, so one that
 * is unset or gone is skipped.
 */
#include "src/ui/UICheckVersionForm.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/script/ScriptConvert.h"
#include "engine/text/Format.h"
#include "src/core/BaseParams.h"
#include "src/core/EventManager.h"
#include "src/core/FrameworkSlots.h"
#include "src/core/SysEventId.h"
#include "src/resources/AddressableManager.h"
#include "src/resources/ResourceSlots.h"

#include <algorithm>

namespace Quarn {

ENGINE_COMPONENT(UICheckVersionForm, ENGINE_BASE(UIFormBase), ENGINE_FIELD(txtTip), ENGINE_FIELD(txtSize),
                 ENGINE_FIELD(txtResourceVersion), ENGINE_FIELD(scrollbar));

namespace {

// Accepts the two forms a payload can arrive in: the shared pointer itself, or a script value that
// converts to one. A null pointer in either form counts as no parameters, so callers only have to
// test the result and return.
std::shared_ptr<BaseParams> ParamsOf(const std::any& payload, uint16_t id) {
    if (auto* p = std::any_cast<std::shared_ptr<BaseParams>>(&payload); p && *p) return *p;
    if (auto* v = std::any_cast<Engine::LuaValue>(&payload))
        if (auto p = v->As<std::shared_ptr<BaseParams>>(); p && *p) return *p;
    Engine::Console::Error("UICheckVersionForm: event {} carries no BaseParams; ignored", id);
    return nullptr;
}

// Switches the whole object of the text, not just the component; a dead or unset handle is
// ignored.
void SetActive(const Engine::Ref<Engine::UI::Text>& text, bool active) {
    if (auto* t = text.Get()) t->gameObject()->SetActive(active);
}

std::string VersionLine() {
    // Without a resource component the line is still shown, with nothing after the label.
    const std::string version = Resources.Resource ? Resources.Resource->ResourceManager.CDNVersion() : std::string();
    return Engine::Text::Format("资源版本号 {0}", version);
}

}  // namespace

void UICheckVersionForm::OnInit(std::any userData) {
    UIFormBase::OnInit(std::move(userData));
    using F = UICheckVersionForm;
    const std::pair<uint16_t, void (F::*)(const std::any&)> handlers[] = {
        {SysEventId::CheckVersionBeginDownload, &F::OnCheckVersionBeginDownload},
        {SysEventId::CheckVersionDownloadUpdate, &F::OnCheckVersionDownloadUpdate},
        {SysEventId::CheckVersionDownloadComplete, &F::OnCheckVersionDownloadComolete},
        {SysEventId::PreloadBegin, &F::OnPreloadBegin},
        {SysEventId::PreloadUpdate, &F::OnPreloadUpdate},
        {SysEventId::PreloadComplete, &F::OnPreloadComplete},
        {SysEventId::CloseCheckVersionUI, &F::OnCloseCheckVersionUI},
    };
    m_Handlers.clear();
    for (const auto& [id, member] : handlers) {
        // Bound through a weak handle to this form. The same action is kept in m_Handlers because
        // removal has to pass the id and action that were registered.
        auto action = CommonEvent::OnActionHandler::Bind(Engine::Ref<UICheckVersionForm>(this), member);
        if (Framework.Event) Framework.Event->CommonEvent.AddEventListener(id, action);
        m_Handlers.push_back({id, std::move(action)});
    }
    // These stay hidden until a begin event arrives, so the form shows no progress when there is
    // nothing to report.
    SetActive(txtTip, false);
    SetActive(txtSize, false);
    if (auto* bar = scrollbar.Get()) bar->gameObject()->SetActive(false);
}

void UICheckVersionForm::OnBeforDestroy() {
    UIFormBase::OnBeforDestroy();
    // The event component may already be gone at this point, so it is tested for each entry; the
    // list is cleared only after the removals have used it.
    for (const auto& h : m_Handlers)
        if (Framework.Event) Framework.Event->CommonEvent.RemoveEventListener(h.id, h.action);
    m_Handlers.clear();
}

void UICheckVersionForm::OnCheckVersionBeginDownload(const std::any&) {
    SetActive(txtTip, true);
    SetActive(txtSize, true);
    if (auto* bar = scrollbar.Get()) bar->gameObject()->SetActive(true);
    if (auto* t = txtResourceVersion.Get()) t->SetText(VersionLine());
}

void UICheckVersionForm::OnCheckVersionDownloadUpdate(const std::any& userData) {
    auto p = ParamsOf(userData, SysEventId::CheckVersionDownloadUpdate);
    if (!p) return;
    if (auto* t = txtTip.Get()) t->SetText(Engine::Text::Format("正在下载{0}/{1}", p->IntParam1, p->IntParam2));
    // The casts keep the division from truncating: 3 of 4 files gives 0.75, where integers would
    // give 0.
    if (auto* bar = scrollbar.Get())
        bar->SetFillAmount(static_cast<float>(p->IntParam1) / static_cast<float>(p->IntParam2));
    // Turns bytes into MiB, so 5242880 bytes are shown as 5.00M.
    constexpr float kMiB = 1.0f / (1 << 20);
    if (auto* t = txtSize.Get())
        t->SetText(Engine::Text::Format("{0:f2}M/{1:f2}M", static_cast<float>(p->ULongParam1) * kMiB,
                                        static_cast<float>(p->ULongParam2) * kMiB));
}

void UICheckVersionForm::OnCheckVersionDownloadComolete(const std::any&) {}

void UICheckVersionForm::OnPreloadBegin(const std::any&) {
    // Shown again here because OnInit hid them and a preload can begin with no download before it.
    // The size text is hidden, as preload updates carry no byte counts and would leave old figures
    // standing.
    SetActive(txtTip, true);
    if (auto* bar = scrollbar.Get()) bar->gameObject()->SetActive(true);
    SetActive(txtSize, false);
    if (auto* t = txtResourceVersion.Get()) t->SetText(VersionLine());
}

void UICheckVersionForm::OnPreloadUpdate(const std::any& userData) {
    auto p = ParamsOf(userData, SysEventId::PreloadUpdate);
    if (!p) return;
    // Only the text is capped here: a value of 130 reads 100% while the bar is given 1.3. At 37.4
    // the text reads 37% and the fill is 0.374.
    if (auto* t = txtTip.Get())
        t->SetText(Engine::Text::Format("正在加载资源 {0:f0}%", std::min(p->FloatParam1, 100.0f)));
    if (auto* bar = scrollbar.Get()) bar->SetFillAmount(p->FloatParam1 * 0.01f);
}

void UICheckVersionForm::OnPreloadComplete(const std::any&) {
    Engine::Console::Error("预加载完毕");
}

void UICheckVersionForm::OnCloseCheckVersionUI(const std::any&) {
    Engine::Object::Destroy(gameObject());
}

}  // namespace Quarn
