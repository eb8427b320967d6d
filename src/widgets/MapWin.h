#pragma once
// MapWin: a large map inside a mask, panned by one finger and zoomed by OnZoom (scripts) or the
// mouse wheel ("Mouse ScrollWheel" x ScaleSpeed, every frame). The map never uncovers the mask:
// its pivot stays inside GetPositionArear(), worked out from the corner markers of the mask and
// of the map (children of the map, so they follow its rect, pivot and scale).
//
//  - drag: the first touch pans the map (world position = touch + the offset taken at the begin
//    of the drag), clamped: below the minimum -> the minimum, else above the maximum -> the
//    maximum. Only the pointer that began the drag moves it; a drag without a touch (mouse only)
//    does nothing. At the end of the drag the pivot moves under maskCenter without moving the
//    picture, so the next zoom scales about the point under the mask's centre (skipped while
//    the map has no width or height).
//  - zoom: scale = clamp(scale + d, SclaeMin, SclaeMax), the map scaled and clamped again; when
//    the level rounded to a tenth (halves to even) is within the rate bands (r <= ScaleRateMax
//    for ascending rates) and differs from the last one that fired, DispatchID is raised on the
//    common bus with the unrounded scale (a float).
// Screen pixels are added to world positions: this holds for overlay canvases, where the two
// agree up to a fixed offset.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "src/widgets/PositionArear.h"

#include <cstdint>

namespace Engine {
class RectTransform;
}

namespace Quarn {

class MapWin : public Engine::Component,
               public Engine::IBeginDragHandler,
               public Engine::IDragHandler,
               public Engine::IEndDragHandler {
public:
    Engine::Ref<Engine::RectTransform> map;
    float ScaleRateMin = 0;
    float ScaleRateMid = 0;
    float ScaleRateMax = 0;
    float SclaeMin = 1;
    float SclaeMax = 1;
    uint16_t DispatchID = 0;
    float ScaleSpeed = 1;
    Engine::Ref<Engine::Transform> maskCenter;
    Engine::Ref<Engine::Transform> maskLeftTop;
    Engine::Ref<Engine::Transform> maskRightTop;
    Engine::Ref<Engine::Transform> maskLeftBottom;
    Engine::Ref<Engine::Transform> maskRightBottom;
    Engine::Ref<Engine::Transform> mapLegtTop;
    Engine::Ref<Engine::Transform> mapRightTop;
    Engine::Ref<Engine::Transform> mapLeftBottom;
    Engine::Ref<Engine::Transform> mapRightBottom;
    float scale = 1;

    void OnZoom(float datalSize);
    PositionArear GetPositionArear() const;

    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;

protected:
    void Update() override;

private:
    bool MarkersSet() const;
    void ClampInto(Engine::Vector2 position);

    float m_OldFloat = 1;
    Engine::Vector3 m_DragOffset;
    Engine::Vector2 m_DragOffset2;
    int m_DragPointer = -2;  // the pointer whose drag moves the map (-2: none)
};

ENGINE_DECLARE_COMPONENT(MapWin);

}  // namespace Quarn
