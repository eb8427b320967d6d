/*
 * Copies templates into the scene and runs the message box from request to wired buttons.
 * MessageBox checks the UI manager, the group and the loader first, then leaves the rest to a
 * callback that the loader runs with a handle. The callback looks everything up again, makes the
 * copy, gives the handle back, and only then fills texts and buttons through SetText and Wire.
 */
#include "src/ui/GameUtilUI.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Console.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/FrameworkSlots.h"
#include "src/data/TableSlots.h"
#include "src/ui/QuarnUIManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/UISlots.h"

namespace Quarn {
namespace {
constexpr uint8_t kMessageBoxGroup = 3;

// A missing label is logged and skipped, so the other texts and the buttons are still set up.
void SetText(Engine::GameObject& box, const char* path, const std::string& text) {
    Engine::Transform* t = box.transform()->Find(path);
    auto* label = t ? t->GetComponent<Engine::UI::Text>() : nullptr;
    if (label)
        label->SetText(text);
    else
        Engine::Console::Error("MessageBox: no text at \"{}\"", path);
}

void Wire(Engine::GameObject& box, const char* path, const BaseAction<>& action) {
    Engine::Transform* t = box.transform()->Find(path);
    auto* button = t ? t->GetComponent<Engine::UI::Button>() : nullptr;
    if (!button) {
        Engine::Console::Error("MessageBox: no button at \"{}\"", path);
        return;
    }
    // The listener holds its own copy of the action, because the box outlives the call that wired
    // it. An empty action still gets a listener; the click then does nothing.
    button->onClick.AddListener([action] {
        if (action) action();
    });
}
}  // namespace

Engine::GameObject* GameUtilUI::AddChild(Engine::Transform* parent, const Engine::GameObject* tmpl) {
    if (!tmpl) return nullptr;
    Engine::GameObject* copy = Engine::Instantiate(*tmpl, parent, false);
    // The layer is taken from the parent only when both the copy and a parent exist; without a
    // parent the copy keeps the layer it was made with.
    if (copy && parent) copy->SetLayer(parent->gameObject()->layer());
    return copy;
}

void GameUtilUI::MessageBox(const std::string& message, const std::string& btn1, const std::string& btn2,
                            BaseAction<> onCompenent1, BaseAction<> onCompenent2) {
    auto ui = UserInterface.UI;
    if (!ui || !ui->GetUIGroup(kMessageBoxGroup) || !ui->GetUIGroup(kMessageBoxGroup)->Group.Get()) {
        Engine::Console::Error("MessageBox: there is no UI group {} to show \"{}\" in", kMessageBoxGroup, message);
        return;
    }
    const int language = static_cast<int>(Framework.CurrLanguage);
    const std::string name = language >= 0 && language <= 4 ? "FormChinese/MessageBox" : "";
    const std::string address = UIManager::AddressOf(name);
    const auto& load = ui->TemplateSource().LoadTemplate;
    if (!load) {
        Engine::Console::Warning("MessageBox: no template loader is set; \"{}\" is not loaded", address);
        return;
    }
    // The callback holds the manager weakly, so a pending load does not keep it alive. The strings
    // and actions are captured by value because the caller's references may be gone by the time
    // the load completes.
    std::weak_ptr<QuarnUIManager> weak = ui;
    load(address, [weak, address, message, btn1, btn2, onCompenent1, onCompenent2](UITemplateLoadPtr handle) {
        auto ui = weak.lock();
        UIGroup* group = ui ? ui->GetUIGroup(kMessageBoxGroup) : nullptr;
        // A non-null tmpl implies a handle that is present, valid and succeeded, which is why the
        // success path below calls handle->Release() without testing it again.
        const Engine::GameObject* tmpl =
            handle && handle->IsValid() && handle->Succeeded() ? handle->Result() : nullptr;
        if (!tmpl || !group || !group->Group.Get()) {
            Engine::Console::Error("MessageBox: \"{}\" cannot be shown: {}", address,
                                   tmpl ? "the UI group is gone" : (handle ? handle->Error() : "no template"));
            // A valid handle is given back on this path too, whether the load failed or the group
            // went away in the meantime.
            if (handle && handle->IsValid()) handle->Release();
            return;
        }
        Engine::GameObject* box = Engine::Instantiate(*tmpl, group->Group.Get());
        handle->Release();  // the copy stands on its own
        if (!box) return;
        box->transform()->SetLocalPosition({0, 0, 0});
        box->transform()->SetLocalScale({1, 1, 1});
        // Anchors at 0 and 1 with zero offsets stretch the box over the whole rectangle of the
        // group. A box whose transform is not a RectTransform only gets the position and scale set
        // above.
        if (auto* rt = dynamic_cast<Engine::RectTransform*>(box->transform())) {
            rt->SetAnchorMin({0, 0});
            rt->SetAnchorMax({1, 1});
            rt->SetOffsetMin({0, 0});
            rt->SetOffsetMax({0, 0});
        }
        SetText(*box, "Center/bg_Image/Info/Detailas", message);
        SetText(*box, "Center/bg_Image/OK/Text", btn1);
        SetText(*box, "Center/bg_Image/Close/Text", btn2);
        Wire(*box, "Center/bg_Image/OK", onCompenent1);
        Wire(*box, "Center/bg_Image/Close", onCompenent2);
    });
}

}  // namespace Quarn
