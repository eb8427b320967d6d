/*
 * Turns link markup into coloured rich text and makes the labels tappable. SetText runs
 * GetDealedText, which builds the string to draw and a vertex range for each link, then marks the
 * mesh dirty. OnPopulateMesh converts those ranges into rectangles, and OnPointerClick tests the
 * tap against them and raises the link's event. The three steps share hrefInfos, so a link cannot
 * be hit until a mesh build has followed SetText.
 */
#include "src/widgets/HyperlinkText.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "src/widgets/HyperlinkMarkup.h"

#include <fmt/format.h>

namespace Quarn {

ENGINE_COMPONENT(HyperlinkText, ENGINE_BASE(Engine::UI::Text));

void HyperlinkText::Awake() {
    mHyperlinkText = Engine::Ref<HyperlinkText>(this);
}

void HyperlinkText::OnEnable() {
    Text::OnEnable();
    // An id of 0 means no listener is registered, so enabling twice does not add the opener twice.
    if (m_OpenerId == 0) m_OpenerId = onHrefClickCB.AddListener(&HyperlinkText::OpenHref);
}

void HyperlinkText::OnDisable() {
    if (m_OpenerId != 0) onHrefClickCB.RemoveListener(m_OpenerId);
    m_OpenerId = 0;
}

void HyperlinkText::OpenHref(const std::string& url) {
    if (url.size() > kMaxUrlLength) {
        Engine::Console::Error("HyperlinkText: a link target of {} bytes is too long to open", url.size());
        return;
    }
    Engine::Application::OpenURL(url);
}

void HyperlinkText::SetText() {
    // The markup in text() is left as it is and the result is kept apart, so a repeated call
    // starts again from the original links.
    colorAddedStr = GetDealedText(text());
    m_Dealt = true;
    SetVerticesDirty();
}

std::string HyperlinkText::GetDealedText(std::string_view originText) {
    namespace M = HyperlinkMarkup;
    std::string built;
    hrefInfos.clear();
    std::vector<M::Link> links;
    M::FindLinks(originText, links);
    size_t index = 0;
    // Running number of characters counted up to the end of the last link, while index is the byte
    // offset where the source text continues.
    long count = 0;
    for (const M::Link& m : links) {
        const std::string_view part = originText.substr(index, m.begin - index);
        built += part;
        built += colorStartStr;
        const long tagsPart = static_cast<long>(M::TagLength(part));
        const long stripped = static_cast<long>(M::NonWhiteSpaceLength(part));
        const std::string_view label = originText.substr(m.labelBegin, m.labelEnd - m.labelBegin);
        const long tagsLabel = static_cast<long>(M::TagLength(label));
        const long labelLength = static_cast<long>(M::Length(label));
        HyperlinkInfo info;
        // For "Hi <a href=u>a b</a>" the part before the label counts 2 and the label 3, so the
        // range is 4 * 2 = 8 up to 4 * 5 = 20, and count goes on from 5.
        info.startIndex = static_cast<int32_t>(perCharVerCount * (count - tagsPart + stripped));
        info.endIndex = static_cast<int32_t>(perCharVerCount * (count - tagsPart + stripped - tagsLabel + labelLength));
        info.linkUrl = std::string(originText.substr(m.targetBegin, m.targetEnd - m.targetBegin));
        hrefInfos.push_back(std::move(info));
        built += label;
        built += colorEndStr;
        count = count - tagsPart - tagsLabel + stripped + labelLength;
        index = m.end;
    }
    built += originText.substr(index);
    return built;
}

void HyperlinkText::OnPopulateMesh(Engine::UI::VertexHelper& vh) {
    if (m_Dealt) PopulateText(vh, colorAddedStr);
    const int vertexCount = vh.currentVertCount();
    Engine::UI::UIVertex v;
    for (HyperlinkInfo& info : hrefInfos) {
        info.clickAreas.clear();
        // A range wholly past the mesh keeps its link but has no areas, so it cannot be tapped.
        if (info.startIndex >= vertexCount) continue;
        ClickAreas area;
        // startIndex can be negative: a leading "<a b>" is 5 long as a tag but 4 without white
        // space, giving -4. The clamp keeps reads inside the mesh, and since startIndex is a
        // multiple of four the modulo below stays in step.
        for (int i = std::max(info.startIndex, 0); i < info.endIndex && i < vertexCount; ++i) {
            vh.PopulateUIVertex(v, i);
            // Vertices 0 and 2 are opposite corners and give the whole rectangle. It is stored
            // only at vertex 3, so a character cut short by the end of the range or mesh adds
            // none.
            switch ((i - info.startIndex) % perCharVerCount) {
                case 0:
                    area.xMin = v.position.x;
                    area.yMax = v.position.y;
                    break;
                case 2:
                    area.xMax = v.position.x;
                    area.yMin = v.position.y;
                    break;
                case 3:
                    info.clickAreas.push_back(area);
                    break;
                default:
                    break;
            }
        }
    }
}

void HyperlinkText::Raise(const std::string& url) {
    onHrefClickCB.InvokeAs([this] { return fmt::format("HyperlinkText \"{}\": an onHrefClick listener", name()); },
                           url);
}

void HyperlinkText::OnPointerClick(Engine::PointerEventData& eventData) {
    auto* rt = rectTransform();
    Engine::Vector2 local;
    if (!rt || !Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, eventData.position,
                                                                                 eventData.pressEventCamera(), local))
        return;
    for (const HyperlinkInfo& info : hrefInfos)
        for (const ClickAreas& a : info.clickAreas)
            if (a.xMin < local.x && local.x < a.xMax && a.yMin < local.y && local.y < a.yMax) {
                const std::string url = info.linkUrl;  // a listener may change the links
                Raise(url);
                // Returning at once raises one event per tap even where areas overlap, and leaves
                // the loops before a list that a listener may have changed is read again.
                return;
            }
}

}  // namespace Quarn
