/*
 * Connects a button to the clipboard through a click listener that is added once, at Start.
 */
#include "src/widgets/CopyText.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clipboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Quarn {

ENGINE_COMPONENT(CopyText, ENGINE_FIELD(copyText), ENGINE_FIELD(copyBtn));

void CopyText::Start() {
    Engine::UI::Button* button = copyBtn.Get();
    if (!button) return;
    // The listener belongs to the button and may outlast this component, so it holds a Ref and
    // checks it on each click.
    Engine::Ref<CopyText> self(this);
    button->onClick.AddListener([self] {
        CopyText* c = self.Get();
        if (!c) return;
        if (Engine::UI::Text* label = c->copyText.Get()) Engine::Clipboard::SetText(label->text());
    });
}

}  // namespace Quarn
