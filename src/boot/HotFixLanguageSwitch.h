#pragma once
// HotFixLanguageSwitch: the boot screen's own localisation. When it is created it reads the
// boot-text table HotFixUIInfo (BootTextTable.h), writes the column of languageType into each
// text element of uiList (row i for element i, when the row names the element and its parent),
// and serves the boot driver's prompt texts by name (GetTipString). Instance is the component of
// the boot scene that is alive now (null once it is destroyed); the boot driver falls back to its
// default texts without one.
//
// HotFixUIInfo is a content address. The boot scene comes before the content catalog is set up,
// so the text is read through the catalog when it is initialised, else from the packaged content
// folder (Application::dataPath). A missing or unreadable table is a console error and leaves
// every text as it is; every tip then gives its default.

#include "engine/content/ComponentDeclare.h"
#include "src/boot/BootTextTable.h"

#include "engine/content/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>
#include <vector>

class HotFixLanguageSwitch final : public Engine::Component {
public:
    static inline Engine::Ref<HotFixLanguageSwitch> Instance;

    Engine::AssetRef HotFixUIInfo;
    std::vector<Engine::Ref<Engine::UI::Text>> uiList;
    Quarn::BootTextTable data;
    int32_t languageType = 1;  // 1 Chinese, 2 TraditionalChinese, 3 Japanese, 4 English, 5 Korean

    // The tip's text in the current language, else defaultTip ("没有找到" + tipName logged).
    std::string GetTipString(std::string_view tipName, std::string_view defaultTip) const;

    // The tip through Instance, or defaultTip (with a console line) when there is none.
    static std::string TipOrDefault(std::string_view tipName, std::string_view defaultTip);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Localise();
};
ENGINE_DECLARE_COMPONENT(HotFixLanguageSwitch);
