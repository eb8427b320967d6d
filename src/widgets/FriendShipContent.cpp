/*
 * Measures the UI root once and multiplies the object's own scale by a factor chosen from the
 * root's proportions.
 */
#include "src/widgets/FriendShipContent.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"

namespace Quarn {

ENGINE_COMPONENT(FriendShipContent, ENGINE_FIELD(rootHeight), ENGINE_FIELD(rootWidth));

void FriendShipContent::SetArea() {
    if (isInit) return;
    Engine::GameObject* root = Engine::GameObject::Find("GameEntry/UI/UIRoot");
    auto* rt = root ? dynamic_cast<Engine::RectTransform*>(root->transform()) : nullptr;
    if (!rt) {
        Engine::Console::Error("FriendShipContent \"{}\": no \"GameEntry/UI/UIRoot\"; not scaled", name());
        return;
    }
    // Set only once the root is found. It also keeps the factor from being applied again on top of
    // the scale it has already changed.
    isInit = true;
    rootRect = Engine::Ref<Engine::RectTransform>(rt);
    rootHeight = rt->rect().height;
    rootWidth = rt->rect().width;
    // A root of 1080 x 2400 has ratio 2.22 and gives 2400 / 1920 = 1.25; one of 1620 x 2160 has
    // ratio 1.33 and gives 1620 / 1080 = 1.5.
    const float factor = rootHeight / rootWidth >= 1.7777778f ? rootHeight / 1920.0f : rootWidth / 1080.0f;
    const Engine::Vector3 s = transform()->localScale();
    transform()->SetLocalScale({factor * s.x, factor * s.y, s.z});
}

}  // namespace Quarn
