/*
 * Drives the wheel from one number, the content's anchored y. In each Update, Move changes it by
 * drag, wheel or inertia, Wrap shifts it by a whole list, UpdateCenter turns it into a row index,
 * StyleRows paints the rows around it and Snap eases it onto the centred row; each step works on
 * the offset the one before left. preInit has to run before Initialize, because the half pitch and
 * the number of rows in view decide where the first target lies and how many copies are built. A
 * row's name holds its list index, so copies of one entry report the same value.
 */
#include "src/widgets/ScrollMechanic.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/ScriptErrorLog.h"
#include "engine/core/Time.h"
#include "engine/text/NumberParse.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/widgets/AutoSizeLayoutScrollFlow.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Quarn {

ENGINE_COMPONENT(ScrollMechanic, ENGINE_FIELD(scaleByMove), ENGINE_FIELD(initTest), ENGINE_FIELD(isInfinite),
                 ENGINE_FIELD(testData), ENGINE_FIELD(templateValues), ENGINE_FIELD(camera), ENGINE_FIELD(targetCanvas),
                 ENGINE_FIELD(contentTarget), ENGINE_FIELD(contentSize), ENGINE_FIELD(heightTemplate),
                 ENGINE_FIELD(speedLerp), ENGINE_FIELD(minVelocity), ENGINE_FIELD(shiftUp), ENGINE_FIELD(shiftDown),
                 ENGINE_FIELD(padding), ENGINE_FIELD(colorPad), ENGINE_FIELD(maxFontSize), ENGINE_FIELD(isElastic),
                 ENGINE_FIELD(maxElastic), ENGINE_FIELD(inertiaSense), ENGINE_FIELD(isCanUseMouseWheel),
                 ENGINE_FIELD(isInvertMouseWheel), ENGINE_FIELD(canDrag), ENGINE_FIELD(mouseWheelSensibility),
                 ENGINE_FIELD(touchpadSensibility), ENGINE_FIELD(baseColor), ENGINE_FIELD(lockColor));

namespace {

float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// min first, then max, as the wheel's ends are taken when the content is shorter than the view.
float ClampTo(float v, float lo, float hi) {
    // With lo 0 and hi -50, a v of -10 gives 0 and a v of 10 gives -50; std::clamp would be
    // undefined for such swapped ends.
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

// Halves to even; saturating, NaN gives 0.
int32_t RoundToEven(float v) {
    if (std::isnan(v)) return 0;
    double r = std::nearbyint(static_cast<double>(v));  // the default rounding mode: to even
    if (r >= 2147483647.0) return INT32_MAX;
    if (r <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(r);
}

// Drops the fraction, so callers apply ceil or floor first. The range tests come before the cast
// because casting an out-of-range double to int32_t is undefined.
int32_t SaturatingInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// The label has to sit on the row's first child; a row built otherwise gives null and is left
// unstyled.
Engine::UI::Text* LabelOf(Engine::GameObject* row) {
    if (!row || row->transform()->childCount() == 0) return nullptr;
    return row->transform()->GetChild(0)->gameObject()->GetComponent<Engine::UI::Text>();
}

int32_t RowValue(const Engine::GameObject* row) {
    int32_t v = -1;
    if (!row || !Engine::Text::TryParseInt32(row->name(), v)) return -1;
    return v;
}

}  // namespace

Engine::RectTransform* ScrollMechanic::OwnRect() const {
    return dynamic_cast<Engine::RectTransform*>(transform());
}

float ScrollMechanic::Offset() const {
    auto* c = contentTarget.Get();
    return c ? c->anchoredPosition().y : 0;
}

void ScrollMechanic::SetOffset(float y) {
    if (auto* c = contentTarget.Get()) c->SetAnchoredPosition({0, y});
}

float ScrollMechanic::ContentHeight() const {
    auto* c = contentTarget.Get();
    return c ? c->rect().height : 0;
}

float ScrollMechanic::PointerY() const {
    float pixels = camera ? static_cast<float>(camera->pixelHeight()) : static_cast<float>(Engine::Screen::height());
    float y = Engine::Input::mousePosition().y;
    // Scales pixels to canvas units, the unit of the offset: pixel 540 of 1080 on a canvas 1920
    // high gives 960.
    if (!targetCanvas || pixels <= 0) return y;
    return y / pixels * targetCanvas->rect().height;
}

Engine::GameObject* ScrollMechanic::GetRow(int32_t index) const {
    if (index < 0 || index >= rowCount()) return nullptr;
    return m_Rows[static_cast<size_t>(index)].Get();
}

void ScrollMechanic::Awake() {
    Engine::GuiEvents::Subscribe(this, [this](const Engine::GuiEvent& e) { OnGUI(e); });
}

void ScrollMechanic::preInit() {
    Engine::RectTransform* own = OwnRect();
    float h = own ? own->rect().height : 0;
    // Half a row, so 2 * heightText is the pitch. With a view of 135 and rows of 27 this is 13.5,
    // middle is 67.5, each pad is 54 and countCheck is 5; pad plus half a row equals middle, which
    // centres row 0 at offset 0.
    heightText = heightTemplate / 2;
    scaleByMove = true;
    middle = h / 2;
    if (auto* flow = contentSize.Get()) {
        flow->topPad = middle - heightText;
        flow->bottomPad = middle - heightText;
    }
    countCheck = heightTemplate > 0 ? SaturatingInt(std::ceil(h / heightTemplate)) : 0;
}

void ScrollMechanic::Initialize(std::vector<std::string> dataToInit, bool infinite, int32_t firstTarget) {
    const int32_t n = static_cast<int32_t>(std::min<size_t>(dataToInit.size(), INT32_MAX));
    countTotal = n;
    // Resets any earlier limit to one that no index exceeds, so SetLimitValue has to be called
    // after Initialize to lock rows.
    limitNum = n;
    // The old rows die at the end of the frame; deactivated now, nothing counts them meanwhile.
    if (auto* content = contentTarget.Get()) {
        for (int i = 0; i < content->childCount(); ++i) {
            Engine::GameObject* old = content->GetChild(i)->gameObject();
            old->SetActive(false);
            Engine::Object::Destroy(old);
        }
    }
    m_Rows.clear();
    isInfinite = infinite;
    // Rows needed on either side of the list to cover half the view and one more: 3 when
    // countCheck is 5.
    const int32_t c = countCheck / 2 + 1;
    if (isInfinite) {
        if (n == 0) {
            // An empty list must not reach the divisions by n in the copy counts.
            padCount = 0;
        } else if (c < n) {
            // With n 10 and c 3 the children are 7, 8, 9, then 0 to 9, then 0, 1, 2, so entry t of
            // the list is child t + 3.
            padCount = c;
            for (int32_t i = n - c; i < n; ++i) AddRow(dataToInit, i);
        } else {
            // A list no longer than c is repeated whole, rounded up: n 2 and c 3 give two leading
            // copies. The offset n then points at the second copy, which holds the same entries in
            // the same order.
            padCount = n;
            AddCopies(dataToInit, (c + n - 1) / n);
        }
        isElastic = false;
    } else {
        padCount = c;
    }
    // Needs isInfinite and padCount already set, but no rows, since the offset is computed from
    // the pitch alone.
    ChangePosToIndex(firstTarget);
    AddCopies(dataToInit, 1);
    if (isInfinite && n > 0) {
        if (c < n)
            for (int32_t i = 0; i <= countCheck / 2; ++i) AddRow(dataToInit, i);
        else
            AddCopies(dataToInit, (c + n - 1) / n);
    }
    if (auto* flow = contentSize.Get()) flow->UpdateLayout(true, false);
    isInitialized = true;
}

void ScrollMechanic::AddCopies(const std::vector<std::string>& data, int32_t copies) {
    for (int32_t k = 0; k < copies; ++k)
        for (int32_t i = 0; i < static_cast<int32_t>(data.size()); ++i) AddRow(data, i);
}

void ScrollMechanic::AddRow(const std::vector<std::string>& data, int32_t index) {
    Engine::GameObject* tmpl = templateValues.Get();
    Engine::RectTransform* content = contentTarget.Get();
    if (!tmpl || !content) {
        Engine::Console::Error("ScrollMechanic \"{}\": no {}; row {} is not built", name(),
                               tmpl ? "contentTarget" : "row template (templateValues)", index);
        return;
    }
    Engine::GameObject* row = Engine::Instantiate(*tmpl, content);
    if (Engine::UI::Text* label = LabelOf(row)) {
        label->SetText(data[static_cast<size_t>(index)]);
        // The limit itself stays unlocked: a limit of 5 locks 6 and up. StyleRows applies the same
        // test again, so a later SetLimitValue shows without a rebuild.
        label->SetColor(index > limitNum ? lockColor : baseColor);
    }
    row->SetName(std::to_string(index));
    if (auto* rt = dynamic_cast<Engine::RectTransform*>(row->transform())) {
        Engine::RectTransform* own = OwnRect();
        rt->SetSizeDelta({own ? own->rect().width : 0, heightTemplate});
    }
    m_Rows.emplace_back(row);
}

void ScrollMechanic::InitShowList(int32_t firstTarget) {
    // Cleared first, so the request from Update builds the test list once and not every frame.
    initTest = false;
    Initialize(testData, isInfinite, firstTarget);
}

int32_t ScrollMechanic::GetCurrentValue() const {
    return RowValue(GetRow(currentCenter));
}

void ScrollMechanic::ChangePosToIndex(int32_t targetIndex) {
    // The centre is clamped to 0 or more, so this negative mark cannot match a real one;
    // UpdateCenter sees it and takes the new centre without a callback.
    lastCenter = kUnsetCenter;
    inertia = 0;
    if (isInfinite) targetIndex += padCount;
    // With heightText 13.5 and padCount 3, target 4 of a wrap-around wheel is child 7 at offset
    // 189.
    SetOffset(2 * heightText * static_cast<float>(targetIndex));
}

float ScrollMechanic::MouseScroll() const {
    float wheel = Engine::Input::mouseScrollDelta().y;
    return wheel != 0 ? wheel : _padScroll;
}

void ScrollMechanic::OnBeginDrag(Engine::PointerEventData&) {
    isDragging = true;
    startPosMouse = PointerY();
    startPosContent = Offset();
}

void ScrollMechanic::OnDrop(Engine::PointerEventData&) {
    isDragging = false;
}

// Empty, as Move reads the pointer itself each frame while isDragging holds.
void ScrollMechanic::OnDrag(Engine::PointerEventData&) {}

void ScrollMechanic::OnPointerEnter(Engine::PointerEventData&) {
    isInArea = true;
}

void ScrollMechanic::OnPointerExit(Engine::PointerEventData&) {
    isInArea = false;
}

void ScrollMechanic::OnGUI(const Engine::GuiEvent& event) {
    // A delta of 20 at sensibility 0.5 gives -1. An event of another type sets it back to 0.
    _padScroll = event.type == Engine::GuiEventType::ScrollWheel ? touchpadSensibility * (event.delta.y / -10) : 0;
}

void ScrollMechanic::OnDisable() {
    inertia = 0;
    // Ends a half-finished scroll exactly on the centred entry. The value is a list index, to
    // which ChangePosToIndex adds the leading rows again; -1 means there is nothing to align.
    if (GetCurrentValue() >= 0) ChangePosToIndex(GetCurrentValue());
}

void ScrollMechanic::Update() {
    if (Engine::Input::GetMouseButtonUp(0)) isDragging = false;
    // A wheel step counts as dragging only while a delta arrives; with button 0 up the next frame
    // without one drops the state, and inertia takes over.
    if (isCanUseMouseWheel && isInArea && Engine::Input::mouseScrollDelta().y != 0)
        isDragging = true;
    else if (!Engine::Input::GetMouseButton(0))
        isDragging = false;
    if (!canDrag) isDragging = false;
    if (initTest) InitShowList(0);
    if (!isInitialized || !contentTarget) return;

    float dt = Engine::Time::deltaTime();
    Move(dt);
    if (isInfinite) Wrap();
    // UpdateCenter clamps to rowCount() - 1, which without rows would put the upper bound below
    // the lower.
    if (m_Rows.empty()) return;
    UpdateCenter();
    StyleRows();
    Snap(dt);
}

void ScrollMechanic::Move(float dt) {
    // The largest offset is the content height less the view height: 378 - 135 = 243, which is row
    // 9 at a pitch of 27.
    const float max = ContentHeight() - 2 * middle;
    const float p = Offset();
    // With maxElastic 50, an overscroll of 20 lets 0.6 of the movement through and one of 50 none.
    // The sign of over does not matter, and a maxElastic of 0 blocks all movement without dividing
    // by it.
    auto resist = [&](float over) { return maxElastic > 0 ? Clamp01(1 - std::fabs(over) / maxElastic) : 0.0f; };
    if (isDragging) {
        const float w = MouseScroll();
        if (isCanUseMouseWheel && isInArea && w != 0) {
            const float step = (isInvertMouseWheel ? -1.0f : 1.0f) * w * mouseWheelSensibility;
            if (isElastic && p < 0) {
                inertia = 0;
                SetOffset(p + step * resist(p));
            } else if (isElastic && p > max) {
                inertia = 0;
                SetOffset(p + step * resist(max - p));
            } else if (isElastic) {
                // Steps add up here, so three steps of 0.5 leave 1.5 to coast on once the wheel
                // rests.
                inertia += step;
                SetOffset(p + step);
            } else {
                inertia += step;
                SetOffset(ClampTo(p + step, 0, max));
            }
            return;
        }
        const float m = PointerY();
        const float target = startPosContent + (m - startPosMouse);
        if (isElastic) {
            if (p < 0) {
                inertia = 0;
                SetOffset(startPosContent + (m - startPosMouse) * resist(p));
            } else if (p > max) {
                inertia = 0;
                SetOffset(startPosContent + (m - startPosMouse) * resist(max - p));
            } else {
                // Inertia is the distance moved in this frame, not a speed per second; on release
                // the offset goes on by the same step.
                inertia = target - p;
                SetOffset(target);
            }
            // The elastic drag measures from the last frame, so the resistance scales only the
            // newest movement. Measured from the drag's start, the whole distance would be
            // rescaled whenever the resistance changed. The stiff drag keeps its first anchor, so
            // a pointer that overshot an end must come back as far before the content follows.
            startPosMouse = m;
            startPosContent = Offset();
        } else {
            inertia = target - p;
            SetOffset(ClampTo(target, 0, max));
        }
        return;
    }
    if (p + inertia < 0) {
        if (isElastic) {
            SetOffset(p + inertia);
            // The offset moves first and the inertia shrinks by the resistance found there: 25
            // past the end of 50 halves it. The way back is left to Snap, once inertia is below
            // minVelocity.
            inertia *= resist(Offset());
        } else {
            SetOffset(0);
            inertia = 0;
        }
    } else if (p + inertia > max) {
        if (isElastic) {
            SetOffset(p + inertia);
            inertia *= resist(max - Offset());
        } else {
            SetOffset(max);
            inertia = 0;
        }
    } else {
        SetOffset(p + inertia);
        // With inertia 10, inertiaSense 4 and dt 0.02, 0.08 of it goes and 9.2 remains.
        inertia = Lerp(inertia, 0, inertiaSense * dt);
    }
}

void ScrollMechanic::Wrap() {
    if (countTotal <= 0) return;
    const float jump = 2 * heightText * static_cast<float>(countTotal);
    const float p = Offset();
    const int32_t rows = rowCount();
    if (p < middle) {
        // Rows repeat every countTotal, so the jump keeps the same entries in view: with 10
        // entries, 3 leading rows and a pitch of 27, offset 60 becomes 330 and the centre moves
        // from child 2 to child 12, both entry 9.
        SetOffset(p + jump);
        // StyleRows touches only rows near the view, so those left behind would keep their last
        // size. It runs after this and sizes again any of them still in view.
        for (int32_t i = 0; i < std::min(countTotal, rows); ++i) SetLabelFontSize(i, 0);
    } else if (p > ContentHeight() - 3 * middle) {
        SetOffset(p - jump);
        for (int32_t i = std::max(0, rows - countTotal); i < rows; ++i) SetLabelFontSize(i, 0);
    } else {
        return;
    }
    // A running drag must count from the new offset, or the next Move would compute its target
    // from the old one and undo the jump.
    startPosMouse = PointerY();
    startPosContent = Offset();
}

void ScrollMechanic::SetLabelFontSize(int32_t row, int size) {
    if (Engine::UI::Text* label = LabelOf(GetRow(row))) label->SetFontSize(size);
}

void ScrollMechanic::UpdateCenter() {
    const float pitch = 2 * heightText;
    // At a pitch of 27, offset 40.5 is 1.5 rows and gives 2, and 67.5 is 2.5 rows and also gives
    // 2. Overscroll falls outside the list, hence the clamp.
    currentCenter = pitch != 0 ? RoundToEven(Offset() / pitch) : 0;
    currentCenter = std::clamp(currentCenter, 0, rowCount() - 1);
    if (lastCenter != kUnsetCenter && lastCenter != currentCenter && onValueChange)
        Engine::GuardScript([&] { return fmt::format("ScrollMechanic \"{}\": the value-changed callback", name()); },
                            [&] { onValueChange(); });
    lastCenter = currentCenter;
}

void ScrollMechanic::StyleRows() {
    const float pitch = 2 * heightText;
    if (pitch <= 0) return;
    const float offset = Offset();
    // The first row that still touches the view. With middle 67.5, heightText 13.5 and offset 189
    // this is (189 - 81) / 27 = 4, and with countCheck 5 the loop runs over rows 4 to 9.
    const int32_t rawFirst = SaturatingInt(std::ceil((offset - (middle + heightText)) / pitch));
    // Counted from the unclamped start, so at offset 0, where rawFirst is -3, it ends at 3 and not
    // 6. The 64-bit sum cannot overflow when rawFirst is saturated.
    int32_t end = std::min<int64_t>(rowCount(), int64_t{rawFirst} + countCheck + 1);
    const int32_t first = std::max(0, rawFirst);
    end = std::max(0, end);
    const float reach = middle - padding;
    for (int32_t i = first; i < end; ++i) {
        Engine::GameObject* row = GetRow(i);
        auto* rt = row ? dynamic_cast<Engine::RectTransform*>(row->transform()) : nullptr;
        Engine::UI::Text* label = LabelOf(row);
        if (!rt || !label) continue;
        // Signed distance from the view's centre, positive for rows above it. Closeness o is 1 at
        // the centre and 0 at reach: a d of 27 with a reach of 67.5 gives 0.6.
        const float d = middle + offset + rt->anchoredPosition().y;
        const float o = reach != 0 ? Clamp01(1 - std::fabs(d) / reach) : 0.0f;
        const float shift = curveShift.Evaluate(1 - o) * (d > 0 ? -shiftUp : shiftDown);
        if (auto* lrt = dynamic_cast<Engine::RectTransform*>(label->transform())) lrt->SetAnchoredPosition({0, shift});
        label->SetFontSize(scaleByMove ? SaturatingInt(std::floor(maxFontSize * curve.Evaluate(o)))
                                       : SaturatingInt(maxFontSize));
        // Fades out at colorPad, before the row reaches the edge: o 0.6 with colorPad 0.115 gives
        // about 0.55. A colorPad of 1 or more would make the divisor zero or negative, so it gives
        // 0.
        const float alpha = scaleByMove ? (colorPad < 1 ? Clamp01((o - colorPad) / (1 - colorPad)) : 0.0f) : 1.0f;
        const Engine::Color& c = RowValue(row) > limitNum ? lockColor : baseColor;
        label->SetColor({c.r, c.g, c.b, alpha});
    }
}

void ScrollMechanic::Snap(float dt) {
    if (std::fabs(inertia) >= minVelocity || Engine::Input::GetMouseButton(0)) return;
    inertia = 0;
    Engine::GameObject* row = GetRow(currentCenter);
    auto* rt = row ? dynamic_cast<Engine::RectTransform*>(row->transform()) : nullptr;
    if (!rt) return;
    // Child 7 with anchored y -256.5 and middle 67.5 has its centred offset at 189. At speedLerp 5
    // and dt 0.02 a tenth of the way is covered, and as Lerp clamps its fraction, a long frame
    // lands on the row and does not overshoot.
    SetOffset(Lerp(Offset(), -rt->anchoredPosition().y - middle, speedLerp * dt));
}

}  // namespace Quarn
