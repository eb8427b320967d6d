/*
 * Moves a scroll view by a fixed share of its text's width per call. Awake finds the view, Start
 * measures the text once, and OnUpdate uses the step derived there, so a text set later keeps the
 * old step.
 */
#include "src/widgets/TextScroll.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Quarn {

ENGINE_COMPONENT(TextScroll, ENGINE_FIELD(Speed), ENGINE_FIELD(Len));

void TextScroll::Awake() {
    rect = Engine::Ref<Engine::UI::ScrollRect>(GetComponent<Engine::UI::ScrollRect>());
}

void TextScroll::Start() {
    Engine::UI::Text* label =
        rect && rect->content ? rect->content->gameObject()->GetComponent<Engine::UI::Text>() : nullptr;
    if (!label) {
        Engine::Console::Error("TextScroll \"{}\": no scroll view with a text content", gameObject()->name());
        return;
    }
    TextLen = static_cast<int32_t>(label->PreferredWidthOf(label->text()));
    // A text 200 wide at Speed 1 steps by 0.005, so going from 0 to 1 takes 200 calls.
    tempSpeed = TextLen > 0 ? 1.0f / static_cast<float>(TextLen) : 0.0f;
}

void TextScroll::OnEnable() {
    if (rect) rect->SetHorizontalNormalizedPosition(0);
}

void TextScroll::OnUpdate() {
    if (!rect) return;
    if (rect->horizontalNormalizedPosition() > Len) rect->SetHorizontalNormalizedPosition(0);
    rect->SetHorizontalNormalizedPosition(rect->horizontalNormalizedPosition() + tempSpeed * Speed);
}

}  // namespace Quarn
