/*
 * Pans and zooms a map by moving its pivot within limits worked out anew from the corner markers
 * each time. Wheel input and scripts go through OnZoom, touches through the three drag handlers,
 * and both zooming and dragging place the map with ClampInto. A drag is owned by one pointer from
 * OnBeginDrag to OnEndDrag, which then moves the pivot for the next zoom.
 */
#include "src/widgets/MapWin.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "src/core/EventManager.h"
#include "src/core/FrameworkSlots.h"

#include <algorithm>
#include <cmath>

namespace Quarn {

ENGINE_COMPONENT(MapWin, ENGINE_FIELD(map), ENGINE_FIELD(ScaleRateMin), ENGINE_FIELD(ScaleRateMid),
                 ENGINE_FIELD(ScaleRateMax), ENGINE_FIELD(SclaeMin), ENGINE_FIELD(SclaeMax), ENGINE_FIELD(DispatchID),
                 ENGINE_FIELD(ScaleSpeed), ENGINE_FIELD(maskCenter), ENGINE_FIELD(maskLeftTop),
                 ENGINE_FIELD(maskRightTop), ENGINE_FIELD(maskLeftBottom), ENGINE_FIELD(maskRightBottom),
                 ENGINE_FIELD(mapLegtTop), ENGINE_FIELD(mapRightTop), ENGINE_FIELD(mapLeftBottom),
                 ENGINE_FIELD(mapRightBottom), ENGINE_FIELD(scale));

namespace {
float Clamp(float v, float lo, float hi) {
    // Below the minimum -> the minimum, else above the maximum -> the maximum (lo > hi: a map
    // smaller than the mask sits at the minimum).
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}
}  // namespace

// Tests just the corners that the size and limit calculations read, so maskRightTop and
// mapRightTop may stay unset.
bool MapWin::MarkersSet() const {
    return map && maskLeftTop && maskLeftBottom && maskRightBottom && mapLegtTop && mapLeftBottom && mapRightBottom;
}

PositionArear MapWin::GetPositionArear() const {
    if (!MarkersSet()) {  // nothing to clamp against: the map stays where it is
        Engine::Vector3 p = map ? map->position() : Engine::Vector3{};
        return {p.x, p.x, p.y, p.y};
    }
    // Sizes are distances between world positions, so the current scale is already in them. With
    // the mask from x = 0 to 100, a map 300 wide and pivot 0.5, minX is 100 - 150 = -50 and maxX
    // is 0 + 150 = 150; at either limit a map edge meets the mask edge.
    const float w = (mapRightBottom->position() - mapLeftBottom->position()).magnitude();
    const float h = (mapLegtTop->position() - mapLeftBottom->position()).magnitude();
    const Engine::Vector2 pivot = map->pivot();
    PositionArear a;
    a.minX = maskRightBottom->position().x - w * (1 - pivot.x);
    a.maxX = maskLeftBottom->position().x + w * pivot.x;
    a.minY = maskLeftTop->position().y - h * (1 - pivot.y);
    a.maxY = maskLeftBottom->position().y + h * pivot.y;
    return a;
}

void MapWin::ClampInto(Engine::Vector2 position) {
    Engine::RectTransform* m = map.Get();
    if (!m) return;
    const PositionArear a = GetPositionArear();
    m->SetPosition({Clamp(position.x, a.minX, a.maxX), Clamp(position.y, a.minY, a.maxY), 0});
}

void MapWin::OnZoom(float datalSize) {
    Engine::Console::Log("scale=={}", scale);
    // std::clamp needs its low bound not above the high one, hence the inner max: with SclaeMin 2
    // and SclaeMax 1 the scale becomes 2.
    scale = std::clamp(scale + datalSize, SclaeMin, std::max(SclaeMin, SclaeMax));
    Engine::RectTransform* m = map.Get();
    if (m) {
        // The scale has to be set before clamping, as the markers move with the map and the limits
        // depend on its new size.
        m->SetLocalScale({scale, scale, scale});
        Engine::Vector3 p = m->position();
        ClampInto({p.x, p.y});
    }
    const float r = std::nearbyint(scale * 10) / 10;  // the default rounding mode: halves to even
    const bool inBands = r <= ScaleRateMin || (ScaleRateMin < r && r <= ScaleRateMid) ||
                         (ScaleRateMid < r && r <= ScaleRateMax) || r == ScaleRateMin || r == ScaleRateMid ||
                         r == ScaleRateMax;
    if (inBands && r != m_OldFloat) {
        // Stored before the dispatch, so a handler that zooms again within the same tenth raises
        // no second event. After a fire at 1.2, a scale of 1.23 rounds to 1.2 and stays silent,
        // while 1.27 rounds to 1.3.
        m_OldFloat = r;
        if (auto events = Framework.Event) events->CommonEvent.Dispatch(DispatchID, std::any(scale));
    }
}

void MapWin::OnBeginDrag(Engine::PointerEventData& data) {
    if (m_DragPointer != -2 || Engine::Input::touchCount() == 0) return;
    Engine::RectTransform* m = map.Get();
    if (!m) return;
    m_DragPointer = data.pointerId;
    const Engine::Vector3 p = m->position();
    // With the map at (500, 300) and the touch at (450, 280) the offset is (50, 20); a touch at
    // (470, 280) then asks for (520, 300).
    m_DragOffset2 = Engine::Vector2{p.x, p.y} - Engine::Input::GetTouch(0).position;
}

void MapWin::OnDrag(Engine::PointerEventData& data) {
    if (data.pointerId != m_DragPointer || Engine::Input::touchCount() == 0) return;
    ClampInto(Engine::Input::GetTouch(0).position + m_DragOffset2);
}

void MapWin::OnEndDrag(Engine::PointerEventData& data) {
    if (data.pointerId != m_DragPointer) return;
    // Released before the checks below, so a new drag can begin even when the pivot cannot be
    // moved.
    m_DragPointer = -2;
    Engine::RectTransform* m = map.Get();
    if (!m || !maskCenter || !MarkersSet()) return;
    const Engine::Vector3 lb = mapLeftBottom->position();
    const float w = (mapRightBottom->position() - lb).magnitude();
    const float h = (mapLegtTop->position() - lb).magnitude();
    if (!(w > 0) || !(h > 0)) return;
    const Engine::Vector3 c = maskCenter->position();
    // The pivot is the mask centre as a fraction of the map: left edge at -100, width 400 and
    // centre at 100 give 200 / 400 = 0.5. That point of the map already lies under c, so putting
    // the pivot at c keeps the picture in place.
    m->SetPivot({(c.x - lb.x) / w, (c.y - lb.y) / h});
    m->SetPosition(c);
}

void MapWin::Update() {
    const float wheel = Engine::Input::GetAxis("Mouse ScrollWheel");
    // Without the zero test OnZoom would log and clamp on every frame.
    if (wheel != 0) OnZoom(wheel * ScaleSpeed);
}

}  // namespace Quarn
