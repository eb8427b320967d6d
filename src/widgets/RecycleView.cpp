/*
 * Shows a long scrolling grid with few objects: each cell has a record with its position, and only
 * records in the viewport hold an object. Init stores the callbacks and, until it has once
 * succeeded, runs SetUp, which measures the template and hooks the ScrollRect; ShowList refuses to
 * work before that. ShowList sizes the content, rebuilds the records and binds the visible ones.
 * After that the ScrollRect's change event drives ScrollRectListener, which moves objects from
 * leaving records through Pool to entering ones. The bound range they share spares UpdateList a
 * search of the whole list.
 */
#include "src/widgets/RecycleView.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScriptErrorLog.h"
#include "engine/text/NumberParse.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Quarn {

ENGINE_COMPONENT(RecycleView, ENGINE_FIELD(firstArrow), ENGINE_FIELD(endArrow), ENGINE_FIELD(dir),
                 ENGINE_FIELD(isShowArrow), ENGINE_FIELD(lines), ENGINE_FIELD(squareSpacing), ENGINE_FIELD(cell),
                 ENGINE_FIELD(Spacing), ENGINE_FIELD(row), ENGINE_FIELD(col), ENGINE_FIELD(paddingTop),
                 ENGINE_FIELD(paddingLeft), ENGINE_FIELD(isClearList));

namespace {

// Compares squared distance, so anchors within about 0.00001 of each other count as equal despite
// float rounding.
bool Near(Engine::Vector2 a, Engine::Vector2 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < 1e-10f;
}

// Vertical lists keep anchors at the top edge (a corner or the whole edge), horizontal ones at
// the left edge (the top corner or the whole edge); anything else is replaced.
void NormaliseAnchors(Engine::RectTransform* rt, bool vertical) {
    const Engine::Vector2 min = rt->anchorMin(), max = rt->anchorMax();
    if (vertical) {
        if (Near(min, {0, 1}) && (Near(max, {0, 1}) || Near(max, {1, 1}))) return;
        rt->SetAnchorMin({0, 1});
        rt->SetAnchorMax({1, 1});
    } else {
        if (Near(max, {0, 1}) && (Near(min, {0, 1}) || Near(min, {0, 0}))) return;
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 1});
    }
}

// Compares before it casts, because converting a double outside the int32_t range is undefined.
// The result lies in lo to hi as long as lo is not above hi.
int32_t ClampIndex(double v, int32_t lo, int32_t hi) {
    if (!(v > lo)) return lo;  // NaN too
    if (v > hi) return hi;
    return static_cast<int32_t>(v);
}

}  // namespace

void RecycleView::Init(CellCallback callBack) {
    Init(std::move(callBack), CellCallback());
}

void RecycleView::Init(CellCallback callBack, CellCallback onClickCallBack, ButtonCallback onButtonClickCallBack) {
    // The button callback has to be stored after this call, which clears all three callbacks
    // through DisposeAll.
    Init(std::move(callBack), std::move(onClickCallBack));
    FuncOnButtonClickCallBack = std::move(onButtonClickCallBack);
}

void RecycleView::Init(CellCallback callBack, CellCallback onClickCallBack) {
    DisposeAll();
    FuncCallBackFunc = std::move(callBack);
    FuncHideBackFunc = std::move(onClickCallBack);
    // A failed SetUp leaves isInit false, so the next Init tries again; after a success later
    // calls only replace the callbacks.
    if (!isInit) isInit = SetUp();
}

bool RecycleView::SetUp() {
    auto* view = GetComponent<Engine::UI::ScrollRect>();
    Engine::RectTransform* contentRt = view ? view->content.Get() : nullptr;
    if (!contentRt) {
        Engine::Console::Error("{} \"{}\": {}; the list is not set up", TypeName(), name(),
                               view ? "its ScrollRect has no content" : "no ScrollRect on its object");
        return false;
    }
    scrollRect = view;
    content = contentRt->gameObject();
    contentRectTrans = contentRt;
    rectTrans = dynamic_cast<Engine::RectTransform*>(transform());
    const Engine::GameObject* excluded = ExcludedTemplate();
    // A template that is also the header is refused outright: cell becomes null and the search for
    // a first child below is not tried.
    if (cell && cell.Get() == excluded) {
        Engine::Console::Error("{} \"{}\": the cell template \"{}\" is the header template; no cells are shown",
                               TypeName(), name(), cell->name());
        cell = nullptr;
    } else if (!cell) {
        for (int i = 0; i < contentRt->childCount(); ++i) {
            Engine::GameObject* child = contentRt->GetChild(i)->gameObject();
            if (child == excluded) continue;
            cell = child;
            break;
        }
    }
    if (Engine::GameObject* tmpl = cell.Get()) {
        // The template itself is parked, so it is dealt out as an ordinary cell before any copy is
        // made.
        SetPoolsObj(tmpl);
        // The size is read after pivot and anchors are set, so that cellW and cellH describe the
        // template as the grid lays it out. Pivot (0, 1) makes a cell's position its top left
        // corner, which IsOutside relies on.
        if (auto* rt = CellRect(tmpl)) {
            rt->SetPivot({0, 1});
            NormaliseAnchors(rt, IsVertical());
            rt->SetAnchoredPosition({0, 0});
            Engine::Rect r = rt->rect();
            cellW = r.width;
            cellH = r.height;
        }
    } else {
        Engine::Console::Error("{} \"{}\": no cell template (`cell` is empty and the content has no child)", TypeName(),
                               name());
    }
    if (auto* own = rectTrans.Get()) {
        planeW = own->rect().width;
        planeH = own->rect().height;
    }
    contentW = contentRt->rect().width;
    contentH = contentRt->rect().height;
    // row is the horizontal gap and col the vertical one, and both are overwritten here. Spacing
    // (0, 0) gives both the value of squareSpacing; Spacing (8, 0) gives row 8 and col 0.
    if (Spacing.x == 0 && Spacing.y == 0) {
        row = col = squareSpacing;
    } else {
        row = Spacing.x;
        col = Spacing.y;
        squareSpacing = 0;
    }
    contentRt->SetPivot({0, 1});
    NormaliseAnchors(contentRt, IsVertical());
    // Taken after the anchors are normalised, because ShowList writes it back as a size delta
    // under those same anchors.
    m_ContentCrossBase = IsVertical() ? contentRt->sizeDelta().x : contentRt->sizeDelta().y;
    view->onValueChanged.RemoveAllListeners();
    // The listeners capture a Ref and look it up on each call, so an event that arrives after the
    // list is gone does nothing.
    Engine::Ref<RecycleView> self(this);
    view->onValueChanged.AddListener(this, [self](Engine::Vector2 v) {
        if (RecycleView* list = self.Get()) list->ScrollRectListener(v);
    });
    // The arrows are hooked up only if one of them is assigned by now; an arrow assigned later is
    // refreshed by ShowList alone.
    if (firstArrow || endArrow) {
        view->onValueChanged.AddListener(this, [self](Engine::Vector2) {
            if (RecycleView* list = self.Get()) list->UpdateArrows();
        });
        UpdateArrows();
    }
    return true;
}

Engine::RectTransform* RecycleView::CellRect(Engine::GameObject* obj) const {
    return obj ? dynamic_cast<Engine::RectTransform*>(obj->transform()) : nullptr;
}

// For a vertical list q is the cell's top edge measured from the viewport's top, negative
// downwards. With cells 100 high in a viewport of 300, q from 100 down to -300 is inside, so a
// cell that just touches an edge still counts as shown. Without the rects everything is outside.
bool RecycleView::IsOutside(Engine::Vector3 pos) const {
    const Engine::RectTransform* c = contentRectTrans.Get();
    const Engine::RectTransform* own = rectTrans.Get();
    if (!c || !own) return true;
    const Engine::Rect view = own->rect();
    if (IsVertical()) {
        float q = c->anchoredPosition().y + pos.y;
        return q > cellH || q < -view.height;
    }
    float q = c->anchoredPosition().x + pos.x;
    return q < -cellW || q > view.width;
}

void RecycleView::CandidateRange(int32_t& first, int32_t& last) const {
    const int32_t n = cellCount();
    first = 0;
    last = n - 1;
    const Engine::RectTransform* c = contentRectTrans.Get();
    const Engine::RectTransform* own = rectTrans.Get();
    const double step = IsVertical() ? double{cellH} + col : double{cellW} + row;
    // With no usable step or rects the range stays the whole list, and an empty list gives 0 to
    // -1, so loops over it do not run.
    if (n == 0 || !c || !own || !(step > 0)) return;
    const Engine::Rect view = own->rect();
    double lo, hi;  // the line offsets k * step inside the viewport
    if (IsVertical()) {
        const double base = double{c->anchoredPosition().y} - paddingTop;
        lo = base - cellH;
        hi = base + view.height;
    } else {
        const double base = double{c->anchoredPosition().x} + paddingLeft;
        lo = -double{cellW} - base;
        hi = double{view.width} - base;
    }
    const int32_t L = Lines();
    const int32_t maxLine = (n - 1) / L;
    const int32_t kFirst = ClampIndex(std::floor(lo / step) - 1, 0, maxLine);
    const int32_t kLast = ClampIndex(std::ceil(hi / step) + 1, 0, maxLine);
    first = kFirst * L;
    // The last line may be partly filled: 10 cells in lines of 3 give 3 * 3 + 2 = 11, cut to 9.
    // The 64-bit product keeps huge counts from overflowing.
    last = std::min(n - 1, static_cast<int32_t>(std::min<int64_t>(int64_t{kLast} * L + L - 1, n - 1)));
}

void RecycleView::BoundRange(int32_t& first, int32_t& last) const {
    first = m_BoundFirst;
    last = m_BoundLast;
}

// The pointer leads into cellInfos, which ShowList rebuilds, so it must not be kept across a
// ShowList.
const CellInfo* RecycleView::GetCellInfo(int32_t zeroBased) const {
    if (zeroBased < 0 || zeroBased >= cellCount()) return nullptr;
    return &cellInfos[static_cast<size_t>(zeroBased)];
}

void RecycleView::Place(Engine::GameObject* obj, Engine::Vector3 pos, const std::string& objName) const {
    if (!obj) return;
    obj->transform()->SetLocalPosition(pos);
    // The name carries data: GetCellIndex parses the number back out of it.
    obj->SetName(objName);
    obj->SetActive(true);
}

void RecycleView::Fill(Engine::GameObject* obj, int32_t index) {
    if (!FuncCallBackFunc) return;
    Engine::GuardScript(
        [&] { return fmt::format("{} \"{}\": the fill callback for cell {}", TypeName(), name(), index); },
        [&] { FuncCallBackFunc(obj, index); });
}

void RecycleView::Released(Engine::GameObject* obj, int32_t index) {
    if (!FuncHideBackFunc) return;
    Engine::GuardScript(
        [&] { return fmt::format("{} \"{}\": the release callback for cell {}", TypeName(), name(), index); },
        [&] { FuncHideBackFunc(obj, index); });
}

// The record is emptied before the callback runs, and the object is parked only after it, so the
// callback gets an object that is not yet up for reuse. A record without a live object is cleared
// with no callback.
void RecycleView::ReleaseRecord(CellInfo& info, int32_t index) {
    Engine::GameObject* obj = info.obj.Get();
    info.obj = nullptr;
    if (!obj) return;
    Released(obj, index);
    Park(obj);
}

// Only widens the bound range, with -1 meaning none yet. ShowList resets it first, and
// ScrollRectListener recomputes it so that it can shrink too.
void RecycleView::Note(int32_t index) {
    if (m_BoundFirst < 0 || index < m_BoundFirst) m_BoundFirst = index;
    if (index > m_BoundLast) m_BoundLast = index;
}

// Keeps an object the record already has and takes one from the stack otherwise. Fill comes last,
// so the callback finds the object placed, named, active and reachable through its record.
void RecycleView::Bind(CellInfo& info, int32_t index) {
    Engine::GameObject* obj = info.obj.Get();
    if (!obj) obj = GetPoolsObj();
    if (!obj) return;
    info.obj = obj;
    Place(obj, info.pos, m_Name = std::to_string(index));
    Note(index);
    Fill(obj, index);
}

Engine::GameObject* RecycleView::GetPoolsObj() {
    Engine::GameObject* obj = nullptr;
    while (!Pool.empty() && !obj) {
        obj = Pool.back().Get();  // a parked object destroyed meanwhile is skipped
        Pool.pop_back();
    }
    if (!obj) {
        Engine::GameObject* tmpl = cell.Get();
        if (!tmpl) {
            Engine::Console::Error("{} \"{}\": no cell template to make a cell from", TypeName(), name());
            return nullptr;
        }
        obj = Engine::Instantiate(*tmpl, content ? content->transform() : nullptr);
    }
    // Parent and scale are set again on each reuse, because a callback may have changed them while
    // the object was in use.
    if (content) obj->transform()->SetParent(content->transform(), false);
    obj->transform()->SetLocalScale(Engine::Vector3::one());
    obj->SetActive(true);
    return obj;
}

void RecycleView::SetPoolsObj(Engine::GameObject* obj) {
    if (!obj) return;
    // Parked once: one object never shows two cells.
    for (const auto& parked : Pool)
        if (parked.Get() == obj) return;
    Pool.emplace_back(obj);
    obj->SetActive(false);
}

void RecycleView::Park(Engine::GameObject* obj) {
    if (!m_InPass) {
        SetPoolsObj(obj);
        return;
    }
    // Within a scroll pass an object leaving at one end is usually taken at the other at once:
    // it stays active until the pass ends, and only what is still parked then is deactivated.
    for (const auto& parked : Pool)
        if (parked.Get() == obj) return;
    Pool.emplace_back(obj);
}

// The flag must drop here, or later Park calls would leave their objects active. An object parked
// and taken again within the pass is no longer in Pool and stays visible without being toggled.
void RecycleView::EndPass() {
    m_InPass = false;
    for (const auto& parked : Pool)
        if (Engine::GameObject* obj = parked.Get(); obj && obj->activeSelf()) obj->SetActive(false);
}

// Rebuilds all records for num cells, while objects still in view stay with their index and are
// filled again. The content is sized and positioned before any cell is tested, since IsOutside
// reads that position. gotoIndex matters only when it is 0.
void RecycleView::ShowList(int32_t num, int32_t gotoIndex) {
    if (!isInit) {
        Engine::Console::Error("{} \"{}\": ShowList before a successful Init; nothing shown", TypeName(), name());
        return;
    }
    if (num < 0) {
        Engine::Console::Error("{} \"{}\": ShowList({}): a count below 0 shows an empty list", TypeName(), name(), num);
        num = 0;
    }
    const int32_t L = Lines();
    Engine::RectTransform* c = contentRectTrans.Get();
    Engine::RectTransform* own = rectTrans.Get();
    if (!c) return;
    minIndex = maxIndex = -1;
    // Rounds up to whole lines: 10 cells in lines of 3 make 4. With cellH 100 and col 10 a
    // vertical list is then 440 high plus paddingTop.
    const float lineCount = static_cast<float>((int64_t{num} + L - 1) / L);
    if (IsVertical()) {
        contentH = (col + cellH) * lineCount + paddingTop;
        contentW = m_ContentCrossBase + paddingLeft;
        c->SetSizeDelta({contentW, std::max(contentH, own ? own->rect().height : 0)});
    } else {
        contentW = (row + cellW) * lineCount + paddingTop;
        contentH = m_ContentCrossBase + paddingLeft;
        c->SetSizeDelta({std::max(contentW, own ? own->rect().width : 0), contentH});
    }
    if (gotoIndex == 0) {
        c->SetAnchoredPosition({c->anchoredPosition().x, 0});
        lastEndIndex = 0;
    }
    // m_OldInfos was cleared by the previous call, so cellInfos is empty while the releases below
    // run and cellCount() is 0 for their callbacks.
    m_OldInfos.swap(cellInfos);
    if (isInited) {
        // Counts the records carried over. Going from 20 cells to 12 releases 12 to 19 and carries
        // 0 to 11; going from 12 to 20 carries 12 and computes the rest. Carried records keep
        // their old positions, so a change of lines, spacing or padding reaches them only with
        // isClearList.
        lastEndIndex = std::min(num, maxCount);
        if (isClearList) {
            lastEndIndex = 0;
            for (int32_t i = 0; i < static_cast<int32_t>(m_OldInfos.size()); ++i) ReleaseRecord(m_OldInfos[i], i);
        } else {
            for (int32_t i = num; i < static_cast<int32_t>(m_OldInfos.size()); ++i) ReleaseRecord(m_OldInfos[i], i);
        }
    }
    cellInfos.assign(static_cast<size_t>(num), CellInfo{});
    m_BoundFirst = m_BoundLast = -1;
    for (int32_t i = 0; i < num; ++i) {
        CellInfo& info = cellInfos[static_cast<size_t>(i)];
        if (isInited && i < lastEndIndex && i < static_cast<int32_t>(m_OldInfos.size())) {
            CellInfo& old = m_OldInfos[static_cast<size_t>(i)];
            info.pos = old.pos;
            if (IsOutside(info.pos)) {
                // Released at once, so that a cell bound later in this loop can reuse the object.
                ReleaseRecord(old, i);
                continue;
            }
            info.obj = old.obj;
            // Ownership moves to the new record; if the old one kept the object, the sweep after
            // the loop would park a cell that is on show.
            old.obj = nullptr;
        } else {
            const float fi = static_cast<float>(i % L), fl = static_cast<float>(i / L);
            if (IsVertical())
                info.pos = {paddingLeft + fi * (cellW + row), -paddingTop - fl * (cellH + col), 0};
            else
                info.pos = {paddingLeft + fl * (cellW + row), -paddingTop - fi * (cellH + col), 0};
            if (IsOutside(info.pos)) continue;
        }
        // minIndex and maxIndex record what this call found visible; scrolling does not update
        // them, and GoToCellPos uses maxIndex as the measure of a page.
        if (minIndex == -1) minIndex = i;
        maxIndex = i;
        Bind(info, i);
    }
    // Whatever the old records still hold (a record reused past lastEndIndex) goes back.
    for (int32_t i = 0; i < static_cast<int32_t>(m_OldInfos.size()); ++i) ReleaseRecord(m_OldInfos[i], i);
    m_OldInfos.clear();
    maxCount = num;
    isInited = true;
    UpdateArrows();
}

void RecycleView::ScrollRectListener(Engine::Vector2) {
    int32_t first, last;
    CandidateRange(first, last);
    // The bound records are added because after a jump they may lie far from the viewport and
    // still hold objects. The two ranges become one span, so the records between them are walked
    // as well.
    if (m_BoundFirst >= 0) {
        first = std::min(first, m_BoundFirst);
        last = std::max(last, m_BoundLast);
    }
    last = std::min(last, cellCount() - 1);
    m_InPass = true;
    // Releases first, then binds, each in index order: a jump in either direction reuses the
    // objects it frees, so the list never holds more objects than fit in the viewport at once.
    for (int32_t i = std::max(0, first); i <= last; ++i) {
        CellInfo& info = cellInfos[static_cast<size_t>(i)];
        if (info.obj && IsOutside(info.pos)) ReleaseRecord(info, i);
    }
    // Computed afresh from the records that hold an object, so the range shrinks as cells leave.
    // If no object can be had, the record stays empty and is tried again on the next scroll.
    int32_t boundFirst = -1, boundLast = -1;
    for (int32_t i = std::max(0, first); i <= last; ++i) {
        CellInfo& info = cellInfos[static_cast<size_t>(i)];
        if (!info.obj && !IsOutside(info.pos)) {
            if (Engine::GameObject* obj = GetPoolsObj()) {
                info.obj = obj;
                Place(obj, info.pos, m_Name = std::to_string(i));
                Fill(obj, i);
            }
        }
        if (info.obj) {
            if (boundFirst < 0) boundFirst = i;
            boundLast = i;
        }
    }
    m_BoundFirst = boundFirst;
    m_BoundLast = boundLast;
    EndPass();
}

// Calls the fill callback again for cells on show; it binds and releases nothing, so call it when
// the data changed but the count did not.
void RecycleView::UpdateList() {
    if (m_BoundFirst < 0) return;
    for (int32_t i = m_BoundFirst; i <= m_BoundLast && i < cellCount(); ++i) {
        CellInfo& info = cellInfos[static_cast<size_t>(i)];
        if (Engine::GameObject* obj = info.obj.Get(); obj && !IsOutside(info.pos)) Fill(obj, i);
    }
}

void RecycleView::UpdateCell(int32_t index) {
    if (index < 1 || index > cellCount()) {
        Engine::Console::Error("{} \"{}\": UpdateCell({}): no such cell (1 to {})", TypeName(), name(), index,
                               cellCount());
        return;
    }
    CellInfo& info = cellInfos[static_cast<size_t>(index - 1)];
    // The callback still gets the zero-based index: UpdateCell(1) fills cell 0. A valid cell that
    // is out of view is skipped silently and gets its data when it scrolls in.
    if (Engine::GameObject* obj = info.obj.Get(); obj && !IsOutside(info.pos)) Fill(obj, index - 1);
}

Engine::GameObject* RecycleView::GetCellGameObject(int32_t index) const {
    if (index < 1 || index > cellCount()) {
        Engine::Console::Error("{} \"{}\": GetCellGameObject({}): no such cell (1 to {})", TypeName(), name(), index,
                               cellCount());
        return nullptr;
    }
    // Null without an error for a valid cell that holds no object now, so callers must check.
    return cellInfos[static_cast<size_t>(index - 1)].obj.Get();
}

int32_t RecycleView::GetCellIndex(Engine::GameObject* obj) const {
    int32_t v = 0;
    // INT32_MIN is refused because subtracting 1 would overflow. The object named "0" also yields
    // -1, the same value as a failure.
    if (!obj || !Engine::Text::TryParseInt32(obj->name(), v) || v == INT32_MIN) return -1;
    return v - 1;
}

// Moves the content so that the line of index comes first, or the last page when too few cells
// follow. Before the first ShowList maxCount is -1, so every index is refused.
void RecycleView::GoToCellPos(int32_t index) {
    Engine::RectTransform* c = contentRectTrans.Get();
    if (!c) return;
    if (index < 0 || index >= maxCount) {
        Engine::Console::Error("{} \"{}\": GoToCellPos({}): no such cell (0 to {})", TypeName(), name(), index,
                               maxCount - 1);
        return;
    }
    const int32_t L = Lines();
    const int64_t s = int64_t{index / L} * L;
    int64_t k;
    // Example with 100 cells in lines of 1 and maxIndex 5: for index 20, 5 + 20 is below 99, so k
    // is 20. For index 97 it is not, so k is 99 - 5 = 94 and cells 94 to 99 fill the view. The
    // last term makes up for a partly filled last line.
    if (int64_t{maxIndex} + s < int64_t{maxCount} - 1)
        k = s;
    else
        k = (int64_t{maxCount} - 1 - maxIndex) + (maxCount % L == 0 ? 0 : L - maxCount % L);
    if (k < 0 || k >= cellCount()) return;
    const CellInfo& target = cellInfos[static_cast<size_t>(k)];
    Engine::Vector2 p = c->anchoredPosition();
    if (IsVertical())
        p.y = -target.pos.y - (index > L ? col : paddingTop);
    else
        p.x = (index > L ? row : paddingLeft) - target.pos.x;
    // No cell is bound here; that follows when the ScrollRect reports the move to
    // ScrollRectListener.
    c->SetAnchoredPosition(p);
}

// Refreshes only planeW and planeH; the viewport tests read the live rect and do not depend on
// this call.
void RecycleView::UpdateSize() {
    if (auto* own = rectTrans.Get()) {
        planeW = own->rect().width;
        planeH = own->rect().height;
    }
}

// Drops the callbacks alone: cells, Pool and the ScrollRect listeners remain. Scrolling still
// moves objects around, but Fill and Released return early.
void RecycleView::DisposeAll() {
    FuncCallBackFunc = nullptr;
    FuncHideBackFunc = nullptr;
    FuncOnButtonClickCallBack = nullptr;
}

void RecycleView::UpdateArrows() {
    Engine::UI::ScrollRect* view = scrollRect.Get();
    Engine::RectTransform* own = rectTrans.Get();
    if (!view || !own) return;
    const bool vertical = IsVertical();
    const float v = vertical ? view->verticalNormalizedPosition() : view->horizontalNormalizedPosition();
    // Uses the content length ShowList computed, not the one stretched to the viewport, so a short
    // list gives a negative value and both arrows go off.
    const float hidden = vertical ? contentH - own->rect().height : contentW - own->rect().width;
    bool first, end;
    if (hidden < 10) {
        first = end = false;
    } else if (v >= 0.9f) {
        // For a vertical list 1 is the top. With 800 units hidden, 0.95 shows only endArrow, 0.5
        // shows both and 0.05 only firstArrow.
        first = false;
        end = true;
    } else {
        first = true;
        end = v > 0.1f;
    }
    if (auto* a = firstArrow.Get()) a->SetActive(first);
    if (auto* a = endArrow.Get()) a->SetActive(end);
}

}  // namespace Quarn
