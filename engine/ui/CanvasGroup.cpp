/*
 * Works out what the canvas groups on an object and above it add up to. The three static queries
 * share the walk in ForGroups and differ in how they combine the groups; with no group acting,
 * they give 1 and true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Engine {

ENGINE_COMPONENT(CanvasGroup, ENGINE_PROPERTY("alpha", alpha, SetAlpha), ENGINE_FIELD(interactable),
                 ENGINE_FIELD(blocksRaycasts), ENGINE_FIELD(ignoreParentGroups));
namespace {
// Calls fn for each group acting on obj, nearest first, until fn returns false.
template <class Fn>
void ForGroups(const GameObject& obj, Fn&& fn) {
    for (const Transform* t = obj.transform(); t; t = t->parent()) {
        for (auto* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            if (!fn(*g)) return;
            // Tested after fn, so a group that cuts off its parents still counts itself.
            if (g->ignoreParentGroups) return;
        }
    }
}
}  // namespace

void CanvasGroup::SetAlpha(float a) {
    // NaN would pass through clamp and spoil every product it enters.
    m_Alpha = std::isnan(a) ? 0 : std::clamp(a, 0.0f, 1.0f);
}

float CanvasGroup::GroupAlpha(const GameObject& obj) {
    float a = 1;
    ForGroups(obj, [&](const CanvasGroup& g) {
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& obj) {
    bool ok = true;
    // The assigned value is also the return value, so the first group that blocks ends the walk.
    ForGroups(obj, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
    return ok;
}

bool CanvasGroup::AllowsInteraction(const GameObject& obj) {
    bool ok = true;
    ForGroups(obj, [&](const CanvasGroup& g) { return ok = g.interactable; });
    return ok;
}

}  // namespace Engine
