#pragma once
// DrawBlackBackground: blacks out the screen strips outside the safe area. StartDrawBlack makes
// two children, "BlackBackground1" below the safe area and "BlackBackground2" above it: black
// images that catch no touches, anchored by the screen size and safe area over the main display's
// native size (all divisions in floating point). Each call makes two more; ShowBlackByType finds
// the first child of the name ("BlackBackground" + 1 the bottom band, + 2 the top band).

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

#include <cstdint>

namespace Quarn {

class DrawBlackBackground : public Engine::Component {
public:
    void StartDrawBlack();
    void ShowBlackDraw();
    void HideBlackDraw();
    // A number that names no child is logged and changes nothing.
    void ShowBlackByType(int32_t showType, bool isShow);
    // Without a canvas (the object has none, or start has not run) it is logged.
    void ChangeCanvasSort(int32_t value);

protected:
    void Start() override;

private:
    void MakeBand(const char* name, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax);
    Engine::Ref<Engine::Canvas> canvas;
};

ENGINE_DECLARE_COMPONENT(DrawBlackBackground);

}  // namespace Quarn
