/*
 * Sets the object's width once, in Awake, from the width that the rectangle at "UI/UIRoot" has at
 * that moment; later changes of the root are not followed.
 */
#include "src/ui/Width.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Quarn {

ENGINE_COMPONENT(Width, ENGINE_FIELD(ReduceWidth), ENGINE_FIELD(CurrWidth));

void Width::Awake() {
    Engine::GameObject* root = Engine::GameObject::Find("UI/UIRoot");
    auto* rootRect = root ? dynamic_cast<Engine::RectTransform*>(root->transform()) : nullptr;
    auto* own = dynamic_cast<Engine::RectTransform*>(transform());
    if (!rootRect || !own) {
        Engine::Console::Error("Width on \"{}\": {}; the size stays", gameObject()->name(),
                               rootRect ? "the object has no RectTransform" : "no RectTransform at \"UI/UIRoot\"");
        return;
    }
    CurrWidth = rootRect->rect().width;
    // A root 1080 wide with ReduceWidth 80 gives 1000, which is the real width only while the
    // anchors do not stretch.
    own->SetSizeDelta({CurrWidth - ReduceWidth, own->rect().height});
}

}  // namespace Quarn
