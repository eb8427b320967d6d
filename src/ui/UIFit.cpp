/*
 * Resizes one rectangle so that it reaches down to another, working from their projected screen
 * corners. Fit first finds the UI root and stores its size, then checks its inputs, measures both
 * rectangles and sets the new size once at the end.
 */
#include "src/ui/UIFit.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"

#include <algorithm>
#include <cmath>

namespace Quarn {

ENGINE_COMPONENT(UIFit, ENGINE_FIELD(uiRect), ENGINE_FIELD(downRect), ENGINE_FIELD(rootRect), ENGINE_FIELD(rootHeight),
                 ENGINE_FIELD(rootWidth));

namespace {
// The lower-left and upper-right world corners of rect on the screen, at depth 0.
void ScreenCorners(const Engine::Camera& camera, const Engine::RectTransform& rect, Engine::Vector3& p0,
                   Engine::Vector3& p2) {
    Engine::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    p0 = camera.WorldToScreenPoint({corners[0].x, corners[0].y, 0});
    p2 = camera.WorldToScreenPoint({corners[2].x, corners[2].y, 0});
}
}  // namespace

void UIFit::Fit() {
    Engine::GameObject* root = Engine::GameObject::Find("GameEntry/UI/UIRoot");
    auto* rootTransform = root ? dynamic_cast<Engine::RectTransform*>(root->transform()) : nullptr;
    if (!rootTransform) {
        Engine::Console::Error("UIFit.Fit on \"{}\": no RectTransform at \"GameEntry/UI/UIRoot\"; nothing fitted",
                               gameObject()->name());
        return;
    }
    // Stored before the checks below, so these three fields are updated even when the call then
    // returns without fitting.
    rootRect = Engine::Ref<Engine::RectTransform>(rootTransform);
    const Engine::Rect r = rootTransform->rect();
    rootHeight = r.height;
    rootWidth = r.width;
    const float R = rootHeight;
    // The smaller ratio wins: a root of 1080 by 2400 gives min(1, 1.25) = 1.
    const float s = std::min(rootWidth / 1080, rootHeight / 1920);
    Engine::Camera* camera = Engine::Camera::main();
    // Written as !(s > 0) so that a NaN scale is refused along with zero and negative ones, before
    // s is used as a divisor.
    if (!camera || !uiRect.Get() || !downRect.Get() || !(s > 0)) {
        Engine::Console::Error("UIFit.Fit on \"{}\": {}; nothing fitted", gameObject()->name(),
                               !camera           ? "no main camera"
                               : !uiRect.Get()   ? "uiRect is not set"
                               : !downRect.Get() ? "downRect is not set"
                                                 : "the UI root has no size");
        return;
    }
    Engine::Vector3 p0, p2, q0, q2;
    ScreenCorners(*camera, *uiRect.Get(), p0, p2);
    const float w1 = std::fabs(p2.x - p0.x);
    const float h1 = std::fabs(p2.y - p0.y);
    Engine::Console::Log("width:{}  height:{}", w1, h1);
    ScreenCorners(*camera, *downRect.Get(), q0, q2);
    const float w2 = std::fabs(q2.x - q0.x);
    const float h2 = std::fabs(q2.y - q0.y);
    Engine::Console::Log("width2:{}  height2:{}", w2, h2);
    // c is the vertical centre of uiRect, a its lower edge, b the gap above it, d the new height.
    // With R 1920 and uiRect from 400 to 1800: c 1100, a 400, b 120; a downRect 200 high gives d
    // 1600. Only the height of downRect enters, so d ends at its top edge when it stands on the
    // bottom of the screen.
    const float c = R / 2 + ((p0.y - R / 2) + (p2.y - R / 2)) / 2;
    const float a = std::fabs(c - h1 / 2);
    const float b = std::fabs((R - a) - h1);
    const float d = std::fabs((R - b) - h2);
    uiRect->SetSizeDelta({w1 / s, d / s});
}

}  // namespace Quarn
