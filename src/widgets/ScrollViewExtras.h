#pragma once
// ScrollViewExtras: turns the horizontal scroll view on its object into a carousel of equal
// items: one row with the first item centred, each item scaled by its distance from the
// viewport's centre line (scaleCurve, in half-viewport widths), the nearest item reported, and
// after a drag the scroll view's own inertia let run down (below snapReverseSpeed) before the
// nearest item glides to the centre by snapDecelerate of the way per frame.
//
// Index bases, as scripts see them:
//  - curSelectIndex before Init: the 1-based item to show first;
//  - curSelectIndex after Init: the zero-based item nearest the centre;
//  - OnSelectGridChanged(i): 1-based; Load(i): 1-based;
//  - OnScrollEndDrag(i): zero-based (at the end of a snap only, so never with isSnap off).
// A second Init therefore shows the item after the selected one.
//
// The selection (with the scale pass when isScale) runs every frame once initialised, as the
// content moves. Only left-to-right horizontal views are supported: any other logs an error and
// is laid out as if it were one. Callbacks that raise are logged with the object's name.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventInterfaces.h"
#include "src/base/BaseAction.h"

#include <memory>
#include <vector>

namespace Engine {
class RectTransform;
namespace UI {
class ScrollRect;
}
}  // namespace Engine

namespace Quarn {

class ScrollViewExtras : public Engine::Component,
                         public Engine::IBeginDragHandler,
                         public Engine::IEndDragHandler,
                         public Engine::IDragHandler {
public:
    enum class SnapState { None = 0, Inertia = 1, Reverse = 2 };
    static constexpr float snapReverseSpeed = 500;

    BaseAction<> OnScrollStartDrag;
    BaseAction<int32_t> OnScrollEndDrag;
    BaseAction<int32_t> OnSelectGridChanged;
    float Speed = 0.3f;
    int32_t curSelectIndex = 0;

    float gridSpace = 20;
    bool isSnap = true;
    bool isScale = true;
    Engine::AnimationCurve scaleCurve{{{0, 1}, {1, 0.5f}}};

    void Init(BaseAction<int32_t> onSelectGridChanged);
    void Load(int32_t Index);
    void StartSnap();
    void BreakSnap() { m_SnapState = SnapState::None; }
    void OnClose();

    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData&) override {}
    void OnEndDrag(Engine::PointerEventData&) override { StartSnap(); }

    // Probes for tests and scripts.
    SnapState snapState() const { return m_SnapState; }
    bool isInited() const { return m_IsInited; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ScalePass(bool scale);
    void EndSnap();
    int NearestTo(float centre) const;  // -1 without items
    float ContentX() const;
    void Select(int nearest);

    Engine::Ref<Engine::UI::ScrollRect> m_ScrollRect;
    Engine::Ref<Engine::RectTransform> m_Content;
    Engine::Vector2 m_ScrollHalfSize;
    Engine::Vector2 m_GridSize;
    std::vector<Engine::Ref<Engine::RectTransform>> m_GridList;
    std::vector<Engine::Vector2> m_GridCenterList;
    float m_SnapDecelerate = 0;
    bool m_IsInited = false;
    SnapState m_SnapState = SnapState::None;
    Engine::Vector2 m_SnapTargetPos;
    std::shared_ptr<Engine::Tweening::Tween> m_LoadTween;
};

ENGINE_DECLARE_COMPONENT(ScrollViewExtras);

}  // namespace Quarn
