#pragma once
// HyperlinkText: a text with tappable links written "<a href=target>label</a>". SetText() turns
// the markup into rich text (each link becomes "<color=#5282FE>" label "</color>") and records the
// links; what is drawn is that processed text (nothing before the first SetText()). A tap on a
// link's characters raises onHrefClickCB with its target; while the component is enabled its own
// listener hands the target to the system's URL opener, which opens http and https addresses
// only (Application::OpenURL) and refuses anything else with a console error; scripts may listen
// to the same event. Nothing in a text is ever run.
//
// Link positions count characters as the text's mesh has them (4 vertices each, white space and
// tags making none): before a label, white space and tags are not counted; inside a label, tags
// are not counted but white space is. So a label with a space in it reaches one character past
// its end per space: the price of one counting rule for both sides. A malformed link (no "</a>",
// a target with white space, a newline before "</a>") is no link and is drawn as the text it is.
//
// At each mesh build every link's areas are measured anew: one per character, from the
// character's first vertex (xMin, yMax) and third (xMax, yMin); characters past the mesh (a text
// cut off by its rectangle) get none. The hit test is strict: a tap exactly on an edge misses.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "src/widgets/HyperlinkInfo.h"

#include <string>
#include <string_view>
#include <vector>

namespace Quarn {

class HyperlinkText : public Engine::UI::Text, public Engine::IPointerClickHandler {
public:
    static constexpr int perCharVerCount = 4;
    static constexpr std::string_view pattern = "<a href=([^>\\n\\s]+)>(.*?)(</a>)";
    static constexpr std::string_view colorStartStr = "<color=#5282FE>";
    static constexpr std::string_view colorEndStr = "</color>";
    static constexpr std::string_view otherPattern = "<.+?>";
    // Targets longer than this are not handed to the opener.
    static constexpr size_t kMaxUrlLength = 2048;

    std::string colorAddedStr;
    std::vector<HyperlinkInfo> hrefInfos;
    Engine::UI::UIEvent<std::string> onHrefClickCB;

    void SetText();
    using Engine::UI::Text::SetText;
    virtual std::string GetDealedText(std::string_view originText);
    void OnPointerClick(Engine::PointerEventData& eventData) override;

    // The listener the component adds while enabled.
    static void OpenHref(const std::string& url);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPopulateMesh(Engine::UI::VertexHelper& vh) override;

private:
    void Raise(const std::string& url);
    Engine::Ref<HyperlinkText> mHyperlinkText;
    int m_OpenerId = 0;
    bool m_Dealt = false;
};

ENGINE_DECLARE_COMPONENT(HyperlinkText);

}  // namespace Quarn
