/*
 * Adapts a node tree to the screen once, in Awake. The shared ratios in UserInterface are settled
 * first, because ScaleNodes reads them again for each list. Every pass starts from a node's
 * current scale, so a node listed twice is scaled twice.
 */
#include "src/ui/ScaleByWidth.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "src/core/CustomParameters.h"
#include "src/ui/UISlots.h"

namespace Quarn {

ENGINE_COMPONENT(ScaleByWidth, ENGINE_FIELD(nodeList), ENGINE_FIELD(HeightScale), ENGINE_FIELD(AddHeight),
                 ENGINE_FIELD(fullScreenList), ENGINE_FIELD(fullScreenNodeList), ENGINE_FIELD(Parent),
                 ENGINE_FIELD(uiScaleX), ENGINE_FIELD(uiScaleY), ENGINE_FIELD(uiScaleZ));

void ScaleByWidth::Awake() {
    const float w = static_cast<float>(Engine::Screen::width());
    const float h = static_cast<float>(Engine::Screen::height());
    // One missing ratio resets all four. A ratio of 0 would collapse nodes to nothing and would be
    // a divisor in the ScaleExcept case. The values stay in UserInterface for later readers.
    if (UserInterface.MinScaleRatio == 0 || UserInterface.MaxScaleRatio == 0) {
        UserInterface.UIWidthScaleRatio = 1;
        UserInterface.UIHeightScaleRatio = 1;
        UserInterface.MinScaleRatio = 1;
        UserInterface.MaxScaleRatio = 1;
    }
    ScaleNodes(nodeList, UserInterface.MinScaleRatio);
    ScaleNodes(fullScreenNodeList, UserInterface.MaxScaleRatio);
    ScaleNodes(HeightScale, UserInterface.MaxScaleRatio);
    // The cast gives null for an empty reference or a plain transform, and such nodes are skipped.
    for (const auto& node : fullScreenList)
        if (auto* rt = dynamic_cast<Engine::RectTransform*>(node.Get())) rt->SetSizeDelta({w, h});
    if (h > 1920) {
        // Dividing by w / 1080 turns screen pixels into units of the 1080-wide reference: a 1440 x
        // 3120 screen gives 1200 * 0.5 / 1.333 = 450.
        const float add = (h - 1920) * 0.5f / (w / 1080);
        for (const auto& node : AddHeight)
            if (auto* rt = dynamic_cast<Engine::RectTransform*>(node.Get())) {
                const Engine::Rect r = rt->rect();
                rt->SetSizeDelta({r.width, r.height + add});
            }
    }
}

void ScaleByWidth::ScaleNodes(const std::vector<Engine::Ref<Engine::Transform>>& nodes, float r) {
    const float minRatio = UserInterface.MinScaleRatio;
    const float maxRatio = UserInterface.MaxScaleRatio;
    for (const auto& ref : nodes) {
        Engine::Transform* node = ref.Get();
        if (!node) continue;
        const Engine::Vector3 s = node->localScale();
        // Uniform scaling is the default, replaced below by the first flag set. With r = 0.8 and a
        // scale of 1 on each axis, no flag gives 0.8 on all three, OnlyScaleX gives (0.8, 1, 1)
        // and ScaleExceptX gives (1.25, 1, 1).
        Engine::Vector3 scaled{s.x * r, s.y * r, s.z * r};
        if (auto* p = node->gameObject()->GetComponent<CustomParameters>()) {
            if (p->DoNotScale)
                scaled = s;
            else if (p->OnlyScaleX)
                scaled = {s.x * r, s.y, s.z};
            else if (p->OnlyScaleY)
                scaled = {s.x, s.y * r, s.z};
            else if (p->ScaleExceptX || p->ScaleExceptY)
                scaled = {p->ScaleExceptX ? s.x / r : s.x, p->ScaleExceptY ? s.y / r : s.y, s.z};
            else if (p->ScaleMaxMin)
                scaled = {s.x * maxRatio, s.y * minRatio, s.z};
            else if (p->ScaleMinMax)
                scaled = {s.x * minRatio, s.y * maxRatio, s.z};
            // The move flags are separate from the scale flags and can add up, so a DoNotScale
            // node may still move. They use r even where ScaleMaxMin or ScaleMinMax chose other
            // ratios.
            if (auto* rt = dynamic_cast<Engine::RectTransform*>(node)) {
                if (p->MoveTopByScale) {
                    const Engine::Vector2 o = rt->offsetMax();
                    rt->SetOffsetMax({o.x, o.y * r});
                }
                if (p->MoveBottomByScale) {
                    const Engine::Vector2 o = rt->offsetMin();
                    rt->SetOffsetMin({o.x, o.y * r});
                }
                // One move even when both flags are set, so y is multiplied by r once.
                if (p->MoveTop || p->MoveBottom) {
                    const Engine::Vector2 a = rt->anchoredPosition();
                    rt->SetAnchoredPosition({a.x, a.y * r});
                }
            }
        }
        uiScaleX = scaled.x;
        uiScaleY = scaled.y;
        uiScaleZ = scaled.z;
        node->SetLocalScale(scaled);
    }
}

}  // namespace Quarn
