#pragma once
// GuideMask: darkens the screen around one UI element the tutorial wants touched. Six
// rectangles of the template are sized and placed: [0] left, [1] right, [2] top, [3] bottom band,
// [4] the frame drawn just behind the element, [5] the touch area. Positions are in coordinates
// centred on the UI root ("GameEntry/UI/UIRoot", measured at the first call and never again),
// with screen pixels taken as canvas units: the template anchors the six at the root's centre and
// the root canvas draws one unit per pixel. The alpha group on the mask's object shows or hides it.
//
// SetArea(uiPath, isFullBtn): the element at uiPath below the root, measured through the main
// camera; four bands around its W x H opening, the frame moved into the element's parent just
// before it (keeping its world position), the touch area over the opening or, with isFullBtn,
// the whole screen. An element whose corners lie outside the root (strict tests), or a path that
// names nothing (logged), falls back to SetArea2("1") with a whole-screen touch area, so the tap
// goes on working; the element is returned (null for a path that names nothing).
// SetArea2(alpha): the whole screen masked around a one-unit opening at its centre, visible when
// alpha is "1", transparent otherwise; returns the frame.
// A template with fewer than six rectangles, or an empty one, is logged and nothing is placed.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

namespace Quarn {

class GuideMask : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::RectTransform>> maskRects;
    bool isInit = false;
    Engine::Ref<Engine::RectTransform> rootRect;
    float rootWidth = 1080;
    float rootHeight = 1920;
    float size = 1;

    Engine::Transform* SetArea(const std::string& uiPath, bool isFullBtn);
    Engine::RectTransform* SetArea2(const std::string& alpha);

private:
    struct Opening {
        float W, H, left, right, bottom, top, cx, cy;
    };
    bool Begin(float alpha);
    Opening Measure(const Engine::RectTransform& target) const;
    void PlaceBands(const Opening& o);
    void WholeScreenTouch();
    Engine::RectTransform* Mask(int i) const { return maskRects[static_cast<size_t>(i)].Get(); }
};

ENGINE_DECLARE_COMPONENT(GuideMask);

}  // namespace Quarn
