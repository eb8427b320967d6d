#pragma once
// ScrollMechanic: a vertical picker wheel. A column of text rows under contentTarget, whose
// anchored y is the scroll offset: the row with child index i is centred at the offset
// i * 2 * heightText, and the centred row's name (its index in the script's list) is the value.
//
// Scripts call preInit (geometry from the wheel's own rectangle, the flow's pads), then
// Initialize(list, isInfinite, firstTarget). From then on each frame:
//   drag state  button 0 released: not dragging; the wheel allowed, the pointer in the area and
//               a wheel delta: dragging; otherwise not dragging unless button 0 is held; never
//               when canDrag is off
//   dragging    a wheel step (MouseScroll, mouseWheelSensibility, isInvertMouseWheel) or the
//               pointer's y since the drag began, in canvas units; past an end an elastic wheel
//               resists by clamp01(1 - overscroll / maxElastic), a stiff one clamps
//   released    inertia carries on and decays by clamp01(inertiaSense * dt) per frame; past an
//               end an elastic wheel's inertia dies away, a stiff one stops at the end
//   wrap-around the offset jumps by one whole list when it nears either end (leading and
//               trailing copies of the list keep the view filled); a wrap-around wheel is never
//               elastic
//   centre      the nearest row (halves to even); onValueChange runs when it changes, except on
//               the frame after ChangePosToIndex
//   styling     the rows in view get font size, shift and alpha by closeness to the centre
//               (curve, curveShift, colorPad), lockColor above the limit, baseColor otherwise
//   snapping    below minVelocity with button 0 up, the offset eases to the centred row
// Touchpad scrolls come as GUI events (engine/ui/GuiEvents) after the frame's Updates and act
// in the next frame.
//
// Rebuilding destroys the old rows at the end of the frame (they are deactivated at once, so the
// layout flow and the wheel see only the new rows). A wheel without rows reads -1 and never
// calls back. Without a camera the screen height converts pointer positions, without a canvas
// the pointer's pixels are canvas units. onValueChange raising is logged with the wheel's name.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/GuiEvents.h"
#include "src/base/BaseAction.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Camera;
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Quarn {

class AutoSizeLayoutScrollFlow;

class ScrollMechanic : public Engine::Component,
                       public Engine::IDropHandler,
                       public Engine::IDragHandler,
                       public Engine::IBeginDragHandler,
                       public Engine::IPointerExitHandler,
                       public Engine::IPointerEnterHandler {
public:
    static constexpr int32_t kUnsetCenter = -1234;

    bool scaleByMove = true;
    bool initTest = false;
    bool isInfinite = false;
    std::vector<std::string> testData;
    Engine::Ref<Engine::GameObject> templateValues;
    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Engine::RectTransform> targetCanvas;
    Engine::Ref<Engine::RectTransform> contentTarget;
    Engine::Ref<AutoSizeLayoutScrollFlow> contentSize;
    float heightTemplate = 27;
    Engine::AnimationCurve curve;
    Engine::AnimationCurve curveShift;
    float speedLerp = 5;
    float minVelocity = 0.2f;
    float shiftUp = 32;
    float shiftDown = 32;
    float padding = 0;
    float colorPad = 0.115f;
    float maxFontSize = 48;
    bool isElastic = true;
    float maxElastic = 50;
    float inertiaSense = 4;
    bool isCanUseMouseWheel = false;
    bool isInvertMouseWheel = false;
    bool canDrag = true;
    float mouseWheelSensibility = 0.5f;
    float touchpadSensibility = 0.5f;
    Engine::Color baseColor = Engine::Color::white();
    Engine::Color lockColor = Engine::Color::white();

    void preInit();
    void Initialize(std::vector<std::string> dataToInit, bool isInfinite, int32_t firstTarget);
    void InitShowList(int32_t firstTarget);
    // The centred row's index in the script's list; -1 without rows.
    int32_t GetCurrentValue() const;
    void ChangePosToIndex(int32_t targetIndex);
    void SetValueChangeListener(BaseAction<> listener) { onValueChange = std::move(listener); }
    void SetLimitValue(int32_t limit) { limitNum = limit; }
    void ChangeDragState(bool drag) { canDrag = drag; }
    // This frame's mouse wheel y, else the touchpad scroll of the last GUI scroll event.
    float MouseScroll() const;

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrop(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnPointerEnter(Engine::PointerEventData& eventData) override;
    void OnPointerExit(Engine::PointerEventData& eventData) override;
    void OnGUI(const Engine::GuiEvent& event);

    // For tests and the host: the rows in child order (the old ones being destroyed excluded).
    int32_t rowCount() const { return static_cast<int32_t>(m_Rows.size()); }
    Engine::GameObject* GetRow(int32_t index) const;
    int32_t currentCenterIndex() const { return currentCenter; }
    float currentInertia() const { return inertia; }
    int32_t padRows() const { return padCount; }
    bool dragging() const { return isDragging; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    Engine::RectTransform* OwnRect() const;
    float Offset() const;
    void SetOffset(float y);
    float ContentHeight() const;
    float PointerY() const;
    void AddRow(const std::vector<std::string>& data, int32_t index);
    void AddCopies(const std::vector<std::string>& data, int32_t copies);
    void Move(float dt);
    void Wrap();
    void UpdateCenter();
    void StyleRows();
    void Snap(float dt);
    void SetLabelFontSize(int32_t row, int size);

    int32_t limitNum = 0;
    bool isDragging = false;
    float inertia = 0;
    float startPosContent = 0;
    float startPosMouse = 0;
    float middle = 0;
    float heightText = 27;
    int32_t countCheck = 4;
    int32_t currentCenter = 0;
    int32_t lastCenter = kUnsetCenter;
    bool isInitialized = false;
    int32_t countTotal = 0;
    int32_t padCount = 0;
    float _padScroll = 0;
    BaseAction<> onValueChange;
    bool isInArea = false;
    std::vector<Engine::Ref<Engine::GameObject>> m_Rows;
};

ENGINE_DECLARE_COMPONENT(ScrollMechanic);

}  // namespace Quarn
