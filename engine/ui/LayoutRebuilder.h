#pragma once
// Layout controllers and their immediate rebuild. A layout controller is a component that places
// or sizes rectangles (its own or its children's). ForceRebuildLayoutImmediate runs, at once, the
// horizontal pass of every active and enabled controller of the rectangle's object and the
// objects below it (parents before their children, children in sibling order), then their
// vertical passes in the same order, so a controller that reads its children's widths finds them
// placed.

namespace Engine {
class RectTransform;
}  // namespace Engine

namespace Engine::UI {

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

class LayoutRebuilder {
public:
    // Nothing for a null rectangle or one whose object is inactive.
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
};

}  // namespace Engine::UI
