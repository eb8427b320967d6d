/*
 * Masks the screen around a rectangular opening: rectangles 0 to 3 are the bands left, right,
 * above and below it, 4 is the frame on the opening and 5 the touch area. Both entry points run
 * Begin first, which checks the rectangles and measures the root. Measure then turns a target's
 * corners into coordinates centred on the root, and PlaceBands fills the space around them.
 * SetArea opens at an element found by path and turns to SetArea2 when that can't be done.
 */
#include "src/widgets/GuideMask.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace Quarn {

ENGINE_COMPONENT(GuideMask, ENGINE_FIELD(maskRects), ENGINE_FIELD(rootWidth), ENGINE_FIELD(rootHeight));

namespace {
constexpr const char* kRootPath = "GameEntry/UI/UIRoot";

void Place(Engine::RectTransform* rt, float w, float h, float x, float y) {
    rt->SetSizeDelta({w, h});
    rt->SetAnchoredPosition({x, y});
}
}  // namespace

bool GuideMask::Begin(float alpha) {
    if (maskRects.size() < 6) {
        Engine::Console::Error("GuideMask \"{}\": the template has {} mask rectangles, not 6; nothing placed", name(),
                               maskRects.size());
        return false;
    }
    // All six are checked before the first change, so a failed call leaves the mask as it was.
    for (int i = 0; i < 6; ++i)
        if (!Mask(i)) {
            Engine::Console::Error("GuideMask \"{}\": mask rectangle {} is not set; nothing placed", name(), i);
            return false;
        }
    if (auto* group = GetComponent<Engine::CanvasGroup>()) group->SetAlpha(alpha);
    // The root is measured once. While it can't be found, the current rootWidth and rootHeight
    // serve, and the next call looks again.
    if (!isInit) {
        Engine::GameObject* root = Engine::GameObject::Find(kRootPath);
        auto* rt = root ? dynamic_cast<Engine::RectTransform*>(root->transform()) : nullptr;
        if (rt) {
            rootRect = Engine::Ref<Engine::RectTransform>(rt);
            rootHeight = rt->rect().height;
            rootWidth = rt->rect().width;
            size = rootWidth / 1080.0f;
            isInit = true;
        } else {
            Engine::Console::Error("GuideMask \"{}\": no \"{}\"; the root is taken as {} x {}", name(), kRootPath,
                                   rootWidth, rootHeight);
        }
    }
    // An earlier SetArea may have left the frame beside its target, so it comes back here before
    // it is placed in this object's coordinates.
    Mask(4)->SetParent(transform(), true);
    return true;
}

GuideMask::Opening GuideMask::Measure(const Engine::RectTransform& target) const {
    Engine::Vector3 corners[4];
    target.GetWorldCorners(corners);
    const Engine::Camera* cam = Engine::Camera::main();
    const Engine::Vector2 p0 =
        Engine::RectTransformUtility::WorldToScreenPoint(cam, {corners[0].x, corners[0].y, 0}, &target);
    const Engine::Vector2 p1 =
        Engine::RectTransformUtility::WorldToScreenPoint(cam, {corners[2].x, corners[2].y, 0}, &target);
    Opening o{};
    o.W = std::fabs(p1.x - p0.x);
    o.H = std::fabs(p1.y - p0.y);
    Engine::Console::Log("{}", Engine::Text::Format("width:{0}  height:{1}", o.W, o.H));
    // Moves the origin from the screen's corner to the root's centre: on a root 1080 wide, screen
    // x from 200 to 400 becomes -340 to -140, with centre -240 and W 200.
    o.left = p0.x - rootWidth / 2;
    o.right = p1.x - rootWidth / 2;
    o.bottom = p0.y - rootHeight / 2;
    o.top = p1.y - rootHeight / 2;
    o.cx = (o.left + o.right) / 2;
    o.cy = (o.bottom + o.top) / 2;
    Engine::Console::Log("{}", Engine::Text::Format("uiPos:{0}:{1}", o.cx, o.cy));
    return o;
}

// With that opening, the left band is |-240 + 540 - 100| = 200 wide and the right one 1080 - 200 -
// 200 = 680. The side bands take the full height and the other two only the opening's width, so
// the four meet without overlapping.
void GuideMask::PlaceBands(const Opening& o) {
    const float wL = std::fabs(o.cx + rootWidth / 2 - o.W / 2);
    const float wR = std::fabs(rootWidth - wL - o.W);
    const float hB = std::fabs(o.cy + rootHeight / 2 - o.H / 2);
    const float hT = std::fabs(rootHeight - hB - o.H);
    Place(Mask(0), wL, rootHeight, o.left - wL / 2, 0);
    Place(Mask(1), wR, rootHeight, o.right + wR / 2, 0);
    Place(Mask(2), o.W, hT, o.cx, o.top + hT / 2);
    Place(Mask(3), o.W, hB, o.cx, o.bottom - hB / 2);
}

void GuideMask::WholeScreenTouch() {
    Place(Mask(5), rootWidth, rootHeight, 0, 0);
}

Engine::Transform* GuideMask::SetArea(const std::string& uiPath, bool isFullBtn) {
    if (!Begin(1)) return nullptr;
    Mask(4)->SetLocalScale({1, 1, 1});
    Engine::Transform* found = rootRect ? rootRect->Find(uiPath) : nullptr;
    auto* target = dynamic_cast<Engine::RectTransform*>(found);
    if (!target) {
        Engine::Console::Error(
            "GuideMask \"{}\": no UI element at \"{}\" below the UI root; the whole screen is masked "
            "and touchable",
            name(), uiPath);
        SetArea2("1");
        WholeScreenTouch();
        return nullptr;
    }
    const Opening o = Measure(*target);
    PlaceBands(o);

    bool lowerLeftOut = false;
    // An edge beyond half the root is off screen. The bands can't be used then, because their
    // absolute values would turn a negative width into a positive one: a left edge at -560 gives a
    // band of 20, not -20.
    if (o.left < -rootWidth / 2 || o.bottom < -rootHeight / 2) {
        Engine::Console::Log("左下角在屏幕之外");
        lowerLeftOut = true;
    }
    if (o.right > rootWidth / 2 || o.top > rootHeight / 2) {
        Engine::Console::Log("右上角在屏幕之外");
        Engine::Console::Log("切割错误，开始补救");
        SetArea2("1");
        WholeScreenTouch();
    } else if (lowerLeftOut) {
        Engine::Console::Log("切割错误，开始补救");
        SetArea2("1");
        WholeScreenTouch();
    } else {
        Engine::RectTransform* frame = Mask(4);
        // Placed while still a child of this object, where the measured coordinates apply; the
        // move to the target's parent then keeps its place on screen. The sibling index comes last
        // because it counts within the new parent.
        Place(frame, o.W, o.H, o.cx, o.cy);
        frame->SetParent(target->parent(), true);
        frame->SetSiblingIndex(target->GetSiblingIndex());
        if (isFullBtn)
            WholeScreenTouch();
        else
            Place(Mask(5), o.W, o.H, o.cx, o.cy);
    }
    // Also returned after falling back to SetArea2, so a result doesn't prove that the opening
    // lies on the target.
    return target;
}

// Only the exact text "1" makes the group opaque; any other text gives alpha 0.
Engine::RectTransform* GuideMask::SetArea2(const std::string& alpha) {
    if (!Begin(alpha == "1" ? 1.0f : 0.0f)) return nullptr;
    Engine::RectTransform* frame = Mask(4);
    frame->SetSizeDelta({1, 1});
    frame->SetAnchoredPosition({0, 0});
    // Measured after the frame is shrunk and centred, so the bands close around that tiny spot and
    // not around the previous opening.
    const Opening o = Measure(*frame);
    PlaceBands(o);
    Place(frame, o.W, o.H, o.cx, o.cy);
    Place(Mask(5), o.W, o.H, o.cx, o.cy);
    return frame;
}

}  // namespace Quarn
