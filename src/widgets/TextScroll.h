#pragma once
// TextScroll: runs a single-line text through the horizontal scroll view on its object as a
// marquee. At start TextLen is the width of the content's text at its font, size and style (the
// sum of its characters' advances) and tempSpeed = 1 / TextLen (0 for an empty text, which then
// stands still). When enabled the view goes to its left end. Every frame the normalised position
// restarts at 0 once past Len, then grows by tempSpeed * Speed (a step a frame, not a second).

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"

#include <cstdint>

namespace Quarn {

class TextScroll : public Engine::Component {
public:
    float Speed = 1;
    float Len = 1.2f;

    // The per-frame step (scripts may call it as Update).
    void OnUpdate();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override { OnUpdate(); }

private:
    Engine::Ref<Engine::UI::ScrollRect> rect;
    int32_t TextLen = 0;
    float tempSpeed = 0;
};
ENGINE_DECLARE_COMPONENT(TextScroll);

}  // namespace Quarn
