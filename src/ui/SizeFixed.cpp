/*
 * Picks a uniform scale for the node once, in Awake, from the height of the UI root.
 */
#include "src/ui/SizeFixed.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Quarn {

ENGINE_RECORD(SizeInfo, ENGINE_FIELD(maxHeight), ENGINE_FIELD(minHeight), ENGINE_FIELD(fixedSize));
ENGINE_COMPONENT(SizeFixed, ENGINE_FIELD(SizeInfos));

void SizeFixed::Awake() {
    Engine::GameObject* root = Engine::GameObject::Find("UI/UIRoot");
    auto* rect = root ? dynamic_cast<Engine::RectTransform*>(root->transform()) : nullptr;
    if (!rect) {
        Engine::Console::Error("SizeFixed on \"{}\": no RectTransform at \"UI/UIRoot\"; the scale stays",
                               gameObject()->name());
        return;
    }
    const float R = rect->rect().height;
    // The lower bound counts and the upper does not: with bands 0 to 1000 and 1000 to 2000, a
    // height of 1000 takes the second. Where bands overlap, the earlier in the list wins.
    for (const SizeInfo& band : SizeInfos)
        if (band.minHeight <= R && R < band.maxHeight) {
            transform()->SetLocalScale({band.fixedSize, band.fixedSize, band.fixedSize});
            return;
        }
}

}  // namespace Quarn
