/*
 * Lays out equal cells in a horizontal scroll view, reports which one is nearest the middle, and
 * eases the content onto it after a drag. Init comes first: it fills two parallel lists, the cells
 * and their resting centres, which NearestTo and ScalePass read by the same index. StartSnap arms
 * a snap in the Inertia state; Update moves it to Reverse once scrolling is slow and calls EndSnap
 * when the content arrives, while a new drag drops it.
 */
#include "src/widgets/ScrollViewExtras.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScriptErrorLog.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Quarn {

ENGINE_COMPONENT(ScrollViewExtras, ENGINE_FIELD(Speed), ENGINE_FIELD(curSelectIndex), ENGINE_FIELD(gridSpace),
                 ENGINE_FIELD(isSnap), ENGINE_FIELD(isScale));

namespace {
template <class F>
void Guarded(const ScrollViewExtras& self, const char* what, F&& f) {
    Engine::GuardScript([&] { return fmt::format("ScrollViewExtras on \"{}\": its {}", self.name(), what); },
                        std::forward<F>(f));
}
}  // namespace

float ScrollViewExtras::ContentX() const {
    const Engine::RectTransform* c = m_Content.Get();
    return c ? c->anchoredPosition().x : 0;
}

void ScrollViewExtras::Init(BaseAction<int32_t> onSelectGridChanged) {
    OnSelectGridChanged = std::move(onSelectGridChanged);
    m_GridList.clear();
    m_GridCenterList.clear();
    // Cleared before the early returns, so after an Init that finds no content or no cells Update
    // stays idle.
    m_IsInited = false;
    auto* scroll = gameObject()->GetComponent<Engine::UI::ScrollRect>();
    m_ScrollRect = Engine::Ref<Engine::UI::ScrollRect>(scroll);
    m_Content = scroll ? scroll->content : Engine::Ref<Engine::RectTransform>();
    Engine::RectTransform* content = m_Content.Get();
    if (!scroll || !content) {
        Engine::Console::Error("ScrollViewExtras on \"{}\": no scroll view with a content on its object", name());
        return;
    }
    if (!scroll->horizontal || content->pivot().x > 0) Engine::Console::Error("目前只支持横向从左往右列表");

    const Engine::RectTransform* view = scroll->viewRect();
    m_ScrollHalfSize = (view ? view->rect().size() : Engine::Vector2{}) * 0.5f;
    for (int i = 0; i < content->childCount(); ++i) {
        Engine::Transform* child = content->GetChild(i);
        auto* rt = dynamic_cast<Engine::RectTransform*>(child);
        // Cells inactive at this moment are left out, and activating one later does not add it
        // until Init runs again.
        if (rt && child->gameObject()->activeSelf()) m_GridList.emplace_back(rt);
    }
    m_SnapDecelerate = scroll->decelerationRate;
    if (m_GridList.empty()) return;
    m_GridSize = m_GridList.front()->rect().size();

    const float n = static_cast<float>(m_GridList.size());
    const float step = m_GridSize.x + gridSpace;
    // The extra width lets the first and last cells reach the middle. Five cells of 100 with gaps
    // of 10 in a view with half width 150 need 540 + 300 - 100 = 740, which leaves 100 free at
    // either end.
    content->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal,
                                       m_GridSize.x * n + gridSpace * (n - 1) + 2 * m_ScrollHalfSize.x - m_GridSize.x);
    content->SetAnchoredPosition({-step * static_cast<float>(curSelectIndex - 1), content->anchoredPosition().y});

    // Read before the loop changes anchors and pivot, and then used for the whole row.
    const float y = m_GridList.front()->anchoredPosition().y;
    for (size_t i = 0; i < m_GridList.size(); ++i) {
        Engine::RectTransform* item = m_GridList[i].Get();
        item->SetAnchorMin({0, 1});
        item->SetAnchorMax({0, 1});
        item->SetPivot({0, 1});
        Engine::Vector2 pos{m_ScrollHalfSize.x - 0.5f * m_GridSize.x + step * static_cast<float>(i), y};
        item->SetAnchoredPosition(pos);
        // With the same sizes cell 2 has its left edge at 320 and its centre at 370. The stored y
        // lies half a cell above the top edge, and ScalePass allows for that, so change both
        // together.
        m_GridCenterList.push_back(pos + m_GridSize * 0.5f);
    }
    if (isScale) ScalePass(true);
    m_IsInited = true;
}

int ScrollViewExtras::NearestTo(float centre) const {
    int best = -1;
    float bestD = 0;
    for (size_t i = 0; i < m_GridList.size(); ++i) {
        const Engine::RectTransform* item = m_GridList[i].Get();
        if (!item || !item->gameObject()->activeSelf()) continue;
        float d = std::fabs(centre - m_GridCenterList[i].x);
        // The strict comparison gives a tie to the lower index; without an active cell the result
        // is -1, which Select ignores.
        if (best < 0 || d < bestD) {
            best = static_cast<int>(i);
            bestD = d;
        }
    }
    return best;
}

void ScrollViewExtras::Select(int nearest) {
    if (nearest < 0 || nearest == curSelectIndex) return;
    curSelectIndex = nearest;
    Engine::Console::Log("curSelectIndex={}", curSelectIndex);
    if (OnSelectGridChanged) {
        // The copy keeps the callable alive if the callback replaces or clears the member, as Init
        // and OnClose do. The callback gets cells counted from 1.
        BaseAction<int32_t> cb = OnSelectGridChanged;
        Guarded(*this, "OnSelectGridChanged", [&] { cb(nearest + 1); });
    }
}

void ScrollViewExtras::ScalePass(bool scale) {
    // The content point under the view's middle: with half width 150 and x at -220 this is 370,
    // the centre of cell 2.
    const float c = m_ScrollHalfSize.x + std::fabs(ContentX());
    int nearest = -1;
    float nearestD = 0;
    for (size_t i = 0; i < m_GridList.size(); ++i) {
        Engine::RectTransform* item = m_GridList[i].Get();
        if (!item || !item->gameObject()->activeSelf()) continue;
        const Engine::Vector2 centre = m_GridCenterList[i];
        const float d = std::fabs(c - centre.x);
        if (d > m_ScrollHalfSize.x + m_GridSize.x) continue;  // keeps its last scale
        if (scale) {
            // The curve is read at 0 in the middle and 1 at the view's edge; cells partly outside
            // read beyond 1.
            const float s = m_ScrollHalfSize.x > 0 ? scaleCurve.Evaluate(d / m_ScrollHalfSize.x) : 1.0f;
            item->SetLocalScale({s, s, 1});
            // The pivot is the top left corner, so the corner moves to keep the centre still: at
            // scale 0.8 a cell 100 wide shifts right by 10. Scale 1 gives back the resting
            // position.
            item->SetAnchoredPosition({centre.x - 0.5f * m_GridSize.x * s, centre.y + m_GridSize.y * (0.5f * s - 1)});
        }
        if (nearest < 0 || d < nearestD) {
            nearest = static_cast<int>(i);
            nearestD = d;
        }
    }
    Select(nearest);
}

void ScrollViewExtras::Update() {
    if (!m_IsInited) return;
    Engine::UI::ScrollRect* scroll = m_ScrollRect.Get();
    Engine::RectTransform* content = m_Content.Get();
    if (!scroll || !content) return;
    if (m_SnapState == SnapState::Reverse) {
        const Engine::Vector2 pos = content->anchoredPosition();
        // Easing by a fraction only creeps closer, so the last unit is covered in one step.
        if (std::fabs(pos.x - m_SnapTargetPos.x) < 1) {
            content->SetAnchoredPosition(m_SnapTargetPos);
            EndSnap();
        } else {
            // The fraction is applied per frame without the frame time: at a rate of 0.1 a gap of
            // 100 becomes 90, then 81.
            content->SetAnchoredPosition(pos + (m_SnapTargetPos - pos) * std::clamp(m_SnapDecelerate, 0.0f, 1.0f));
        }
    } else if (m_SnapState == SnapState::Inertia) {
        const float v = scroll->velocity().x;
        if (v > -snapReverseSpeed && v < snapReverseSpeed) {
            m_SnapState = SnapState::Reverse;
            // Leftover scroll velocity must not work against the easing that starts in the next
            // frame.
            scroll->StopMovement();
            const int nearest = NearestTo(m_ScrollHalfSize.x + std::fabs(ContentX()));
            const float cx = nearest >= 0 ? m_GridCenterList[static_cast<size_t>(nearest)].x : m_ScrollHalfSize.x;
            // For cell 2 this is -(370 - 150) = -220. Without an active cell the target x is 0.
            m_SnapTargetPos = {-(cx - m_ScrollHalfSize.x), content->anchoredPosition().y};
        }
    }
    // Tested again because EndSnap can run a callback that calls Init, and that may have cleared
    // the flag.
    if (m_IsInited) ScalePass(isScale);
}

void ScrollViewExtras::EndSnap() {
    if (m_SnapState == SnapState::None) return;
    if (auto* scroll = m_ScrollRect.Get()) scroll->StopMovement();
    // Set before the callbacks below, so a StartSnap made by one of them is not overwritten.
    m_SnapState = SnapState::None;
    if (isScale) ScalePass(true);
    if (OnScrollEndDrag) {
        BaseAction<int32_t> cb = OnScrollEndDrag;
        const int32_t index = curSelectIndex;
        Guarded(*this, "OnScrollEndDrag", [&] { cb(index); });
    }
}

void ScrollViewExtras::StartSnap() {
    if (isSnap && !m_GridList.empty()) m_SnapState = SnapState::Inertia;
}

void ScrollViewExtras::OnBeginDrag(Engine::PointerEventData&) {
    if (OnScrollStartDrag) {
        BaseAction<> cb = OnScrollStartDrag;
        Guarded(*this, "OnScrollStartDrag", [&] { cb(); });
    }
    // Drops a running snap without calling OnScrollEndDrag.
    m_SnapState = SnapState::None;
}

void ScrollViewExtras::Load(int32_t Index) {
    Engine::RectTransform* content = m_Content.Get();
    if (!content) {
        if (auto* scroll = gameObject()->GetComponent<Engine::UI::ScrollRect>()) content = scroll->content.Get();
    }
    if (!content) return;
    // Two tweens would otherwise both write the content's x.
    if (m_LoadTween) m_LoadTween->Kill(false);
    Engine::Ref<Engine::RectTransform> target(content);
    // Index counts from 1: with a step of 110, Index 3 gives -220. The setter reads y afresh each
    // time, so only x is driven.
    const float x = -(m_GridSize.x + gridSpace) * static_cast<float>(Index - 1);
    m_LoadTween =
        Engine::Tweening::Tweens::To<float>([target] { return target.Get() ? target->anchoredPosition().x : 0.0f; },
                                            [target](float v) {
                                                if (auto* c = target.Get())
                                                    c->SetAnchoredPosition({v, c->anchoredPosition().y});
                                            },
                                            x, Speed);
    m_LoadTween->SetTarget(Engine::Ref<Engine::Object>(content));
}

void ScrollViewExtras::OnClose() {
    OnScrollStartDrag = nullptr;
    OnScrollEndDrag = nullptr;
    OnSelectGridChanged = nullptr;
    // Update may still run after this, but with no cells ScalePass selects nothing and StartSnap
    // does not arm.
    m_GridList.clear();
    m_GridCenterList.clear();
}

void ScrollViewExtras::OnDestroy() {
    if (m_LoadTween) m_LoadTween->Kill(false);
}

}  // namespace Quarn
