/*
 * Loads the boot-text table once, in Awake, and keeps it parsed in data, which both the screen
 * texts and the prompts read. Localise runs only from Awake, so a later change of languageType
 * reaches the next tip but not the texts already written. Code without a component at hand goes
 * through TipOrDefault.
 */
#include "src/boot/HotFixLanguageSwitch.h"

#include "engine/content/Catalog.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentRoot.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"

#include <optional>

ENGINE_COMPONENT(HotFixLanguageSwitch, ENGINE_FIELD(HotFixUIInfo), ENGINE_FIELD(uiList), ENGINE_FIELD(languageType));

namespace {

// Falls through to the packaged folder also when the initialised catalog yields no asset. Empty
// text still counts as read; only an empty address or a failed read gives nullopt.
std::optional<std::string> ReadTable(const std::string& address) {
    if (address.empty()) return std::nullopt;
    if (Engine::Catalog::IsInitialized()) {
        auto handle = Engine::Catalog::LoadAsset<Engine::TextAsset>(address);
        auto asset = handle.WaitForCompletion();
        std::optional<std::string> text;
        // Copied before Release, so the result does not depend on the asset staying loaded.
        if (asset) text = std::string(asset->text());
        Engine::Catalog::Release(handle);
        if (text) return text;
    }
    std::string text;
    if (Engine::ContentRoot(Engine::Application::dataPath()).ReadText(address, text)) return text;
    return std::nullopt;
}

}  // namespace

void HotFixLanguageSwitch::Awake() {
    // Set before the read, so tips are served through this component even when the table fails.
    Instance = Engine::Ref<HotFixLanguageSwitch>(this);
    const auto text = ReadTable(HotFixUIInfo.address);
    if (!text) {
        Engine::Console::Error(
            "HotFixLanguageSwitch: the boot-text table '{}' cannot be read; boot texts stay as they are",
            HotFixUIInfo.address);
        return;
    }
    data = Quarn::BootTextTable::Parse(*text);
    Localise();
}

void HotFixLanguageSwitch::OnDestroy() {
    // A component that has since taken over Instance stays registered.
    if (Instance.Get() == this) Instance = {};
}

void HotFixLanguageSwitch::Localise() {
    std::vector<Quarn::BootTextTable::ElementNames> names;
    names.reserve(uiList.size());
    for (const auto& element : uiList) {
        Quarn::BootTextTable::ElementNames n;
        if (auto* text = element.Get()) {
            n.Name = text->name();
            if (auto* parent = text->transform()->parent()) n.ParentName = parent->name();
        }
        // A null element still adds an empty entry, which keeps row i matched to element i.
        names.push_back(std::move(n));
    }
    const auto texts = data.UiTexts(names, languageType);
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i] && uiList[i]) uiList[i]->SetText(*texts[i]);
}

std::string HotFixLanguageSwitch::GetTipString(std::string_view tipName, std::string_view defaultTip) const {
    return data.GetTipString(tipName, defaultTip, languageType);
}

std::string HotFixLanguageSwitch::TipOrDefault(std::string_view tipName, std::string_view defaultTip) {
    if (auto* self = Instance.Get()) return self->GetTipString(tipName, defaultTip);
    Engine::Console::Log("HotFixLanguageSwitch: no boot-text component; {} uses its default text", tipName);
    return std::string(defaultTip);
}
