/*
 * Keeps a window of live cells over a long list of rows by turning the content's scroll position
 * into a first and last visible row. UpdateCells is the centre: scrolling, refilling, jumps, count
 * changes and each late frame end in it. It moves cells that left the window to m_Pool, gives
 * entering rows a cell through Acquire, and tells them their row through Notify. The row
 * arithmetic relies on the content being anchored and pivoted at its top, which LayoutContent sets
 * up. The drag handlers add the pull-to-load state and its script callbacks.
 */
#include "engine/ui/LoopVerticalList.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScriptErrorLog.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Engine::UI {

ENGINE_COMPONENT(LoopVerticalList, ENGINE_BASE(ScrollRect), ENGINE_FIELD(prefabSource), ENGINE_FIELD(spacing),
                 ENGINE_FIELD(threshold));

LoopVerticalList::LoopVerticalList() {
    horizontal = false;
    vertical = true;
}

// Distance from one row's top to the next. It is 0 without a template or when the template has no
// RectTransform, and UpdateCells then shows no rows.
float LoopVerticalList::Step() const {
    GameObject* tpl = prefabSource.Get();
    auto* rt = tpl ? dynamic_cast<RectTransform*>(tpl->transform()) : nullptr;
    return rt ? rt->rect().height + spacing : 0;
}

// Largest scroll distance, never below 0, so it is a valid upper bound for the clamps that use it.
// Ten rows at step 50 with spacing 5 take 495, since no gap follows the last row; a 120 high view
// leaves 375.
float LoopVerticalList::MaxScroll() const {
    RectTransform* view = viewRect();
    float rows = m_TotalCount > 0 ? m_TotalCount * Step() - spacing : 0;
    return std::max(0.0f, rows - (view ? view->rect().height : 0));
}

void LoopVerticalList::LayoutContent() {
    RectTransform* c = content.Get();
    if (!c) return;
    float height = m_TotalCount > 0 ? std::max(0.0f, m_TotalCount * Step() - spacing) : 0;
    // Anchors span the parent's top edge and the pivot is at the top, so anchoredPosition.y equals
    // the distance scrolled down. UpdateCells and the scroll targets depend on that.
    c->SetAnchorMin({0, 1});
    c->SetAnchorMax({1, 1});
    c->SetPivot({0.5f, 1});
    c->SetSizeDelta({0, height});
}

// The count must be stored before UpdateCells, which compares rows with it to decide who hears
// ScrollDeleteIndex. Rows that stay in view keep their cells and get no new message.
void LoopVerticalList::SetTotalCount(int count) {
    m_TotalCount = std::max(0, count);
    LayoutContent();
    UpdateCells();
}

void LoopVerticalList::ClearCells() {
    // Rows are numbered from m_First, so it is reset after this loop.
    for (size_t i = 0; i < m_Cells.size(); ++i) Release(m_Cells[i].Get(), m_First + static_cast<int>(i), true);
    DeactivatePool();
    m_Cells.clear();
    m_First = 0;
}

void LoopVerticalList::RefillCells(int offset) {
    ClearCells();
    LayoutContent();
    if (!prefabSource) Console::Error(fmt::format("LoopVerticalList \"{}\": no prefabSource, no cells shown", name()));
    if (RectTransform* c = content.Get()) {
        // A late offset stops at the end of the rows: with step 50 and a maximum of 375, offset 9
        // gives 375 rather than 450.
        float y = std::clamp(std::max(0, offset) * Step(), 0.0f, MaxScroll());
        c->SetAnchoredPosition({c->anchoredPosition().x, y});
    }
    StopMovement();
    m_Scrolling = false;
    UpdateCells();
}

void LoopVerticalList::RefreshCells() {
    for (size_t i = 0; i < m_Cells.size(); ++i)
        if (GameObject* cell = m_Cells[i].Get()) Notify(cell, m_First + static_cast<int>(i), true);
}

void LoopVerticalList::ScrollToCell(int index, float speed) {
    RectTransform* c = content.Get();
    if (!c) return;
    // The target is fixed here from the present count and step; a later change of either does not
    // move a scroll already under way.
    m_ScrollTarget = std::clamp(std::max(0, index) * Step(), 0.0f, MaxScroll());
    StopMovement();
    if (speed > 0) {
        m_ScrollSpeed = speed;
        m_Scrolling = true;
        return;
    }
    m_Scrolling = false;
    // Setting the position on the content directly bypasses the SetContentAnchoredPosition
    // override, so the cells are updated by hand.
    c->SetAnchoredPosition({c->anchoredPosition().x, m_ScrollTarget});
    UpdateCells();
}

// Also null for a row inside the window whose slot could not be filled.
GameObject* LoopVerticalList::GetCell(int row) const {
    int i = row - m_First;
    return i >= 0 && i < static_cast<int>(m_Cells.size()) ? m_Cells[i].Get() : nullptr;
}

void LoopVerticalList::SetContentAnchoredPosition(Vector2 position) {
    ScrollRect::SetContentAnchoredPosition(position);
    UpdateCells();
}

void LoopVerticalList::LateUpdate() {
    RectTransform* c = content.Get();
    if (m_Scrolling && c && !dragging()) {
        float y = c->anchoredPosition().y;
        float step = m_ScrollSpeed * Time::unscaledDeltaTime();
        // min and max return the target itself once the step would pass it, so the equality test
        // below is exact. From 100 towards 130 with a step of 60, y becomes 130 and the scroll
        // ends.
        y = y < m_ScrollTarget ? std::min(m_ScrollTarget, y + step) : std::max(m_ScrollTarget, y - step);
        c->SetAnchoredPosition({c->anchoredPosition().x, y});
        if (y == m_ScrollTarget) m_Scrolling = false;
    }
    ScrollRect::LateUpdate();
    // Runs after the base class's LateUpdate so that the window matches whatever position this
    // frame ends with.
    UpdateCells();
}

void LoopVerticalList::UpdateCells() {
    if (m_Updating) return;  // a cell's handler moved the list: the outer pass places it
    m_Updating = true;
    RectTransform* c = content.Get();
    RectTransform* view = viewRect();
    float step = Step();
    int first = 0, last = -1;
    if (c && view && step > 0 && m_TotalCount > 0) {
        float top = c->anchoredPosition().y;
        float bottom = top + view->rect().height;
        // With step 50, a 120 high view and y = 75, the view spans 75 to 195: first is 1 and last
        // is ceil(3.9) - 1 = 3. A row that starts exactly at the bottom edge is left out, and a
        // pull above the top is held at row 0.
        first = std::max(0, static_cast<int>(std::floor(top / step)));
        last = std::min(m_TotalCount - 1, static_cast<int>(std::ceil(bottom / step)) - 1);
    }
    // Kept apart because m_First changes before the work is done. Going from rows 1..3 to 2..4
    // pools row 1's cell, carries rows 2 and 3 over, and gives the pooled cell to row 4.
    int oldFirst = m_First;
    int oldCount = static_cast<int>(m_Cells.size());
    for (int i = 0; i < oldCount; ++i) {
        int row = oldFirst + i;
        if (row < first || row > last) {
            Release(m_Cells[i].Get(), row, row >= m_TotalCount);  // still active: it may come straight back
            m_Cells[i] = nullptr;
        }
    }
    m_Scratch.clear();
    for (int row = first; row <= last; ++row) {
        int i = row - oldFirst;
        GameObject* kept = i >= 0 && i < oldCount ? m_Cells[i].Get() : nullptr;
        m_Scratch.emplace_back(kept ? kept : nullptr);
    }
    m_Cells.swap(m_Scratch);
    m_First = first;
    // New rows get a cell (placed, then told its row) once the shown list is in place, so that
    // a handler asking for GetCell finds it.
    for (int row = first; row <= last; ++row) {
        auto& slot = m_Cells[row - first];
        if (slot) continue;
        GameObject* cell = Acquire();
        // Without a template the remaining slots stay null; the next pass tries them again.
        if (!cell) break;
        slot = cell;
        if (auto* rt = dynamic_cast<RectTransform*>(cell->transform())) {
            rt->SetAnchorMin({0.5f, 1});
            rt->SetAnchorMax({0.5f, 1});
            rt->SetPivot({0.5f, 1});
            // Cells hang down from the content's top: row 3 at step 50 sits at y = -150.
            // Carried-over cells are not placed again, so a changed spacing reaches them after a
            // refill.
            rt->SetAnchoredPosition({0, -row * step});
        }
        Notify(cell, row, true);
    }
    // Runs while m_Updating is still set, so a cell that moves the list on being disabled does not
    // start a nested pass.
    DeactivatePool();
    m_Updating = false;
}

void LoopVerticalList::DeactivatePool() {
    for (size_t i = 0; i < m_Pool.size(); ++i)
        if (GameObject* cell = m_Pool[i].Get()) cell->SetActive(false);
}

// Takes the most recently pooled cell first and drops entries whose object is gone; with none left
// it copies the template under the content.
GameObject* LoopVerticalList::Acquire() {
    while (!m_Pool.empty()) {
        GameObject* cell = m_Pool.back().Get();
        m_Pool.pop_back();
        if (!cell) continue;
        cell->SetActive(true);
        return cell;
    }
    GameObject* tpl = prefabSource.Get();
    RectTransform* c = content.Get();
    if (!tpl || !c) return nullptr;
    GameObject* cell = Instantiate(*tpl, c);
    cell->SetActive(true);
    return cell;
}

void LoopVerticalList::Release(GameObject* cell, int row, bool deleted) {
    if (!cell) return;
    Ref<GameObject> handle(cell);
    if (deleted) Notify(cell, row, false);
    // The ScrollDeleteIndex handler may have destroyed the cell, so the handle is checked again
    // before pooling.
    if (!handle) return;
    m_Pool.emplace_back(handle);
}

void LoopVerticalList::Notify(GameObject* cell, int row, bool shown) {
    // The handle is tested before each component, which ends the loop if a handler destroys the
    // cell. Disabled components hear nothing.
    Ref<GameObject> handle(cell);
    // By index: a handler may add or remove components of its cell.
    for (size_t i = 0; handle && i < cell->components().size(); ++i) {
        Component* comp = cell->components()[i].get();
        auto* target = dynamic_cast<ILoopListCell*>(comp);
        if (!target || !comp->isActiveAndEnabled()) continue;
        GuardScript(
            [&] {
                return fmt::format("LoopVerticalList \"{}\": {}({}) of cell \"{}\"", name(),
                                   shown ? ILoopListCell::kScrollCellIndex : ILoopListCell::kScrollDeleteIndex, row,
                                   handle ? handle->name() : std::string("?"));
            },
            [&] { shown ? target->ScrollCellIndex(row) : target->ScrollDeleteIndex(row); });
    }
}

void LoopVerticalList::CallScript(const std::function<void(bool)>& fn, const char* which, bool value) {
    if (!fn) return;
    auto keep = fn;  // the callback may replace itself
    GuardScript([&] { return fmt::format("LoopVerticalList \"{}\": {}({})", name(), which, value); },
                [&] { keep(value); });
}

void LoopVerticalList::OnBeginDrag(PointerEventData& data) {
    m_Scrolling = false;
    ScrollRect::OnBeginDrag(data);
    lastPosition = data.position;
}

void LoopVerticalList::OnDrag(PointerEventData& data) {
    // The base class moves the content first, so the normalized position read below belongs to
    // this drag step.
    ScrollRect::OnDrag(data);
    if (Scrollbar* bar = verticalScrollbar()) {
        if (bar->direction == Scrollbar::Direction::BottomToTop)
            isBottom = verticalNormalizedPosition() <= 0;
        else if (bar->direction == Scrollbar::Direction::TopToBottom)
            isBottom = verticalNormalizedPosition() >= 1;
    }
    Vector2 moved = data.position - lastPosition;
    // Distance counts in any direction from the drag's start: a move of (60, 80) is 100 and meets
    // a threshold of 100.
    needGetMore = isBottom && std::hypot(moved.x, moved.y) >= threshold;
    CallScript(luaFunction1, "luaFunction1", needGetMore);
}

void LoopVerticalList::OnEndDrag(PointerEventData& data) {
    // The base class hears the end for the left button alone, while the callbacks below run for
    // any button.
    if (data.button == PointerButton::Left) ScrollRect::OnEndDrag(data);
    if (needGetMore && luaFunction2) CallScript(luaFunction2, "luaFunction2", true);
    CallScript(luaFunction1, "luaFunction1", false);
}

void LoopVerticalList::OnDestroy() {
    ScrollRect::OnDestroy();
    // Forgets the cells without sending ScrollDeleteIndex, unlike ClearCells.
    m_Cells.clear();
    m_Pool.clear();
}

}  // namespace Engine::UI
