/*
 * Turns a text of counts into header and cell records, lays them out along the scroll axis and
 * lends pooled objects to the cells in view. Init comes first, because it measures and parks the
 * header template on which the layout depends. ShowList then builds the records, OnClickExpand
 * lays the list out again from the toggled header on, and ScrollRectListener only lends or takes
 * back objects by the positions already stored. The layout steps pass along linesBefore, the
 * number of cell lines in the expanded groups ahead of a header. Clicks find their way back to a
 * record through the object's name.
 */
#include "src/widgets/ExpandableView.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScriptErrorLog.h"
#include "engine/text/NumberParse.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

namespace Quarn {

ENGINE_COMPONENT(ExpandableView, ENGINE_BASE(RecycleView), ENGINE_FIELD(m_ExpandButton),
                 ENGINE_FIELD(m_BackgroundMargin), ENGINE_FIELD(m_IsExpand));

namespace {

// Rounds up, for n of 0 or more and d above 0: 7 cells in lines of 3 give (7 + 2) / 3 = 3 lines,
// and 0 cells give none.
int64_t CeilDiv(int64_t n, int64_t d) {
    return (n + d - 1) / d;
}

// Null for a missing object as well as for one with a plain transform, so callers need a single
// test.
Engine::RectTransform* RectOf(Engine::GameObject* obj) {
    return obj ? dynamic_cast<Engine::RectTransform*>(obj->transform()) : nullptr;
}

Engine::RectTransform* BackgroundOf(Engine::GameObject* obj) {
    if (!obj) return nullptr;
    Engine::Transform* t = obj->transform()->Find("background");
    return t ? dynamic_cast<Engine::RectTransform*>(t) : nullptr;
}

}  // namespace

// With an empty click callback, clicks on cells report nothing, since RunCallback returns at once.
void ExpandableView::Init(ExpandCallback callBack) {
    Init(std::move(callBack), ExpandCallback());
}

void ExpandableView::Init(ExpandCallback callBack, ExpandCallback onClickCallBack,
                          ButtonCallback onButtonClickCallBack) {
    Init(std::move(callBack), std::move(onClickCallBack));
    FuncOnButtonClickCallBack = std::move(onButtonClickCallBack);
}

void ExpandableView::Init(ExpandCallback callBack, ExpandCallback onClickCallBack) {
    // The header template is known before the base set-up, which must not take it as the cell.
    if (!m_ExpandButton)
        if (auto* view = GetComponent<Engine::UI::ScrollRect>(); view && view->content)
            if (Engine::Transform* b = view->content->Find("Button")) m_ExpandButton = b->gameObject();
    // The base gets empty callbacks because this class fills cells and reports clicks through its
    // own four-argument ones.
    RecycleView::Init(CellCallback(), CellCallback());
    m_FuncCallBackFunc = std::move(callBack);
    m_FuncOnClickCallBack = std::move(onClickCallBack);
    Engine::GameObject* tmpl = m_ExpandButton.Get();
    // A later Init replaces the callbacks but must not measure again: by then the template may be
    // in use as a header, with another position and a stretched background.
    if (!tmpl || m_TemplateTaken) return;
    m_TemplateTaken = true;
    if (auto* rt = RectOf(tmpl)) {
        m_ExpandButtonX = rt->anchoredPosition().x;
        m_ExpandButtonY = rt->anchoredPosition().y;
        m_ExpandButtonWidth = rt->rect().width;
        m_ExpandButtonHeight = rt->rect().height;
    }
    // The template itself goes into the pool, so it serves as a header before any copy is made.
    // Its position and size are read first, while they are still the original ones.
    ParkHeader(tmpl);
    if (auto* bg = BackgroundOf(tmpl)) {
        m_HasBackground = true;
        m_BackgroundOriginSize = bg->sizeDelta();
    }
}

// The pointer leads into m_ExpandInfos, so don't keep it across a ShowList, which can replace the
// records.
const ExpandInfo* ExpandableView::GetExpandInfo(int32_t zeroBased) const {
    if (zeroBased < 0 || zeroBased >= headerCount()) return nullptr;
    return &m_ExpandInfos[static_cast<size_t>(zeroBased)];
}

// With counts 5, 2 and 4, three cells to a line and the first two groups expanded, header 2 has 2
// + 1 = 3 lines before it. Each group is rounded up separately, since a new group starts on a new
// line.
int64_t ExpandableView::LinesBefore(int32_t i) const {
    int64_t linesBefore = 0;
    for (int32_t k = 0; k < i && k < headerCount(); ++k) {
        const ExpandInfo& info = m_ExpandInfos[static_cast<size_t>(k)];
        if (info.isExpand) linesBefore += CeilDiv(info.cellCount, Lines());
    }
    return linesBefore;
}

// With gap 10, header size 50 and cell size 100, header 1 after a group of two lines lies at 50 +
// 10 * 2 + 110 * 2 = 290 along the axis. A vertical list subtracts this from paddingTop, because
// its content grows downwards.
Engine::Vector2 ExpandableView::HeaderPos(int32_t i, int64_t linesBefore) const {
    const float g = squareSpacing, B = HeaderSize(), C = CellSize(), fi = static_cast<float>(i);
    const float T = (g + C) * static_cast<float>(linesBefore);
    if (IsVertical()) return {m_ExpandButtonX + paddingLeft, paddingTop - (B * fi + g * (fi + 1) + T)};
    return {B * fi + g * (fi + 1) + T + paddingLeft, m_ExpandButtonY + paddingTop};
}

Engine::Vector3 ExpandableView::CellPos(int32_t i, int32_t j, int64_t linesBefore) const {
    const float g = squareSpacing, B = HeaderSize(), C = CellSize(), fi = static_cast<float>(i);
    const float r = static_cast<float>(j / Lines()), k = static_cast<float>(j % Lines());
    const float T = (g + C) * static_cast<float>(linesBefore);
    const float along = C * r + g * (r + 1) + (B + g) * (fi + 1) + T;
    if (IsVertical()) return {paddingLeft + k * (cellW + g), paddingTop - along, 0};
    return {paddingLeft + along, paddingTop - k * (cellH + g), 0};
}

std::string ExpandableView::CellName(int32_t i, int32_t j) const {
    return fmt::format("{}-{}", i, j);
}

Engine::GameObject* ExpandableView::TakeHeader() {
    Engine::GameObject* obj = nullptr;
    // Entries whose object no longer exists are dropped on the way. The result is null only when
    // the pool yields nothing and the template is gone too.
    while (!buttonPoolsObj.empty() && !obj) {
        obj = buttonPoolsObj.back().Get();
        buttonPoolsObj.pop_back();
    }
    if (!obj) {
        Engine::GameObject* tmpl = m_ExpandButton.Get();
        if (!tmpl) return nullptr;
        obj = Engine::Instantiate(*tmpl, content ? content->transform() : nullptr);
    }
    if (content) obj->transform()->SetParent(content->transform(), false);
    obj->transform()->SetLocalScale(Engine::Vector3::one());
    // Parking switched the header off, so it has to be switched on again here.
    obj->SetActive(true);
    return obj;
}

// An object already in the pool is not added again; a double entry would hand the same object to
// two headers.
void ExpandableView::ParkHeader(Engine::GameObject* obj) {
    if (!obj) return;
    for (const auto& parked : buttonPoolsObj)
        if (parked.Get() == obj) return;
    buttonPoolsObj.emplace_back(obj);
    obj->SetActive(false);
}

// Pooled objects come through here on every reuse, so the instance id guards against a second
// listener. With two, one click on a header would toggle its group twice and seem to do nothing.
void ExpandableView::WireButton(Engine::GameObject* obj, bool isCell) {
    if (!obj || m_IsAddedListener.count(obj->GetInstanceID())) return;
    m_IsAddedListener.emplace(obj->GetInstanceID(), isCell);
    auto* button = obj->GetComponent<Engine::UI::Button>();
    if (!button) return;
    Engine::Ref<ExpandableView> self(this);
    // The listener holds the object, not its index: a reused object can stand for another header
    // or cell, and its name at the time of the click tells which.
    Engine::Ref<Engine::GameObject> target(obj);
    if (isCell) {
        button->onClick.AddListener(this, [self, target] {
            if (ExpandableView* list = self.Get()) list->OnClickCell(target.Get());
        });
    } else {
        button->onClick.AddListener(this, [self, target] {
            if (ExpandableView* list = self.Get()) list->OnHeaderClicked(target.Get());
        });
        obj->transform()->SetAsFirstSibling();  // headers lie beneath the cells
    }
}

void ExpandableView::RunCallback(const ExpandCallback& cb, const char* what, Engine::GameObject* header,
                                 Engine::GameObject* cellObj, int32_t i, int32_t j) {
    if (!cb) return;
    Engine::GuardScript(
        [&] { return fmt::format("{} \"{}\": the {} callback for ({}, {})", TypeName(), name(), what, i, j); },
        [&] { cb(header, cellObj, i, j); });
}

// The caller vouches for i, and the record's button must already be set, because the callback
// receives it.
void ExpandableView::FillHeader(int32_t i) {
    RunCallback(m_FuncCallBackFunc, "fill", m_ExpandInfos[static_cast<size_t>(i)].button.Get(), nullptr, i + 1, -1);
}

void ExpandableView::FillCell(int32_t i, int32_t j, Engine::GameObject* cellObj) {
    RunCallback(m_FuncCallBackFunc, "fill", m_ExpandInfos[static_cast<size_t>(i)].button.Get(), cellObj, i + 1, j + 1);
}

// Only the objects go back to the pool. The records remain, so the group can be expanded again
// without another ShowList.
void ExpandableView::ReleaseGroupCells(ExpandInfo& info) {
    for (CellInfo& c : info.cellInfos) {
        if (Engine::GameObject* obj = c.obj.Get()) Park(obj);
        c.obj = nullptr;
    }
}

void ExpandableView::SizeBackground(const ExpandInfo& info) {
    if (!m_HasBackground) return;
    Engine::RectTransform* bg = BackgroundOf(info.button.Get());
    if (!bg) return;
    // Starting from the template's size keeps repeated toggles from adding up: an original height
    // of 50, a group of 220 and a margin of 5 give 275, and collapsing gives 50 again.
    Engine::Vector2 s = m_BackgroundOriginSize;
    if (info.isExpand) {
        // A horizontal background grows for any expanded group, a vertical one only when the group
        // is longer than 3, so an empty vertical group doesn't gain the bare margin.
        if (!IsVertical())
            s.x += info.size + m_BackgroundMargin;
        else if (info.size > 3)
            s.y += info.size + m_BackgroundMargin;
    }
    bg->SetSizeDelta(s);
}

// Places the cells of an expanded group i: outside the viewport a cell lets its object go,
// inside it keeps its object or takes one, which is filled.
void ExpandableView::PlaceGroupCells(int32_t i, int64_t linesBefore) {
    ExpandInfo& info = m_ExpandInfos[static_cast<size_t>(i)];
    for (int32_t j = 0; j < static_cast<int32_t>(info.cellInfos.size()); ++j) {
        CellInfo& c = info.cellInfos[static_cast<size_t>(j)];
        // The position is stored even for a cell out of view, because ScrollRectListener decides
        // by it later.
        c.pos = CellPos(i, j, linesBefore);
        if (IsOutside(c.pos)) {
            if (Engine::GameObject* obj = c.obj.Get()) Park(obj);
            c.obj = nullptr;
            continue;
        }
        // Only a newly lent object is filled. One that the cell already held is just moved, so
        // toggling another group doesn't run its fill callback again.
        bool taken = false;
        if (!c.obj) {
            c.obj = GetPoolsObj();
            taken = true;
        }
        Engine::GameObject* obj = c.obj.Get();
        // Without an object the cell stays empty, and the next scroll in which it is in view tries
        // again.
        if (!obj) continue;
        if (auto* rt = RectOf(obj)) rt->SetAnchoredPosition({c.pos.x, c.pos.y});
        // OnClickCell reads the indices back from this name, so it must be renewed at each
        // placement.
        obj->SetName(CellName(i, j));
        WireButton(obj, true);
        if (taken) FillCell(i, j, obj);
    }
}

void ExpandableView::ShowList(const std::string& numStr) {
    if (!isInit) {
        Engine::Console::Error("{} \"{}\": ShowList before a successful Init; nothing shown", TypeName(), name());
        return;
    }
    if (!m_ExpandButton) {
        Engine::Console::Error(
            "{} \"{}\": no header template (m_ExpandButton, or a content child \"Button\"); "
            "nothing shown",
            TypeName(), name());
        return;
    }
    // The old objects must be parked before the records are overwritten below, or they would stay
    // on screen with nothing referring to them.
    if (m_Shown) {
        for (ExpandInfo& info : m_ExpandInfos) {
            ParkHeader(info.button.Get());
            info.button = nullptr;
            ReleaseGroupCells(info);
        }
    }
    std::vector<int32_t> counts;
    std::string_view rest(numStr);
    // Each pass takes the text up to the next bar, and the last pass takes the rest. A text
    // without a bar, even an empty one, therefore still gives one header.
    for (;;) {
        size_t bar = rest.find('|');
        std::string_view part = rest.substr(0, bar);
        int32_t n = 0;
        if (!Engine::Text::TryParseInt32(part, n) || n < 0) {
            Engine::Console::Error("{} \"{}\": ShowList(\"{}\"): \"{}\" is not a cell count; it counts as 0",
                                   TypeName(), name(), numStr, part);
            // A negative number parses well and is still in n, so it has to be put back to 0.
            n = 0;
        }
        counts.push_back(n);
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
    const int32_t headers = static_cast<int32_t>(counts.size());
    // With the same number of headers as before, each one keeps its expanded state, so a refresh
    // doesn't close what the user opened. The first call and a changed number start every header
    // from m_IsExpand.
    if (!(m_Shown && headers == headerCount())) {
        m_ExpandInfos.assign(static_cast<size_t>(headers), ExpandInfo{});
        for (ExpandInfo& info : m_ExpandInfos) info.isExpand = m_IsExpand;
    }
    const int32_t L = Lines();
    const float g = squareSpacing;
    int64_t linesBefore = 0;
    float cellsPart = 0;
    for (int32_t i = 0; i < headers; ++i) {
        ExpandInfo& info = m_ExpandInfos[static_cast<size_t>(i)];
        Engine::GameObject* header = TakeHeader();
        // Set before the steps below, since SizeBackground and the fill callbacks read the header
        // from the record.
        info.button = header;
        info.cellCount = counts[static_cast<size_t>(i)];
        info.cellInfos.assign(static_cast<size_t>(info.cellCount), CellInfo{});
        const int64_t groupLines = CeilDiv(info.cellCount, L);
        info.size = (CellSize() + g) * static_cast<float>(groupLines);
        if (m_IsExpand) cellsPart += info.size;
        if (header) {
            // OnHeaderClicked parses this name to find the record, so it must stay a plain number
            // from 0.
            header->SetName(std::to_string(i));
            WireButton(header, false);
            if (auto* rt = RectOf(header)) rt->SetAnchoredPosition(HeaderPos(i, linesBefore));
            SizeBackground(info);
        }
        if (info.isExpand) {
            PlaceGroupCells(i, linesBefore);
            // Added only after placing, because a group's own lines don't shift its own cells.
            linesBefore += groupLines;
        }
        FillHeader(i);
    }
    if (Engine::RectTransform* c = contentRectTrans.Get()) {
        // With gap 10, three headers of 50 take 180; groups of two lines in all, with cells of
        // 100, add 220 when the starting state is expanded, for a length of 400.
        const float headersPart = (g + HeaderSize()) * static_cast<float>(headers);
        if (IsVertical())
            c->SetSizeDelta({m_ContentCrossBase + paddingLeft, cellsPart + headersPart});
        else
            c->SetSizeDelta({cellsPart + headersPart, m_ContentCrossBase + paddingLeft});
    }
    m_Shown = true;
}

void ExpandableView::OnClickExpand(int32_t index) {
    if (index < 1 || index > headerCount()) {
        Engine::Console::Error("{} \"{}\": OnClickExpand({}): no such header (1 to {})", TypeName(), name(), index,
                               headerCount());
        return;
    }
    const int32_t t = index - 1;
    ExpandInfo& toggled = m_ExpandInfos[static_cast<size_t>(t)];
    toggled.isExpand = !toggled.isExpand;
    if (Engine::RectTransform* c = contentRectTrans.Get()) {
        Engine::Vector2 s = c->sizeDelta();
        // The size stored by ShowList is used both ways, so expanding and collapsing cancel out
        // exactly in the layout's terms.
        const float change = toggled.isExpand ? toggled.size : -toggled.size;
        if (IsVertical())
            s.y += change;
        else
            s.x += change;
        c->SetSizeDelta(s);
    }
    // Headers before the toggled one don't move, so the pass starts at it. LinesBefore leaves out
    // group t itself, so the state just flipped doesn't affect this number.
    int64_t linesBefore = LinesBefore(t);
    for (int32_t i = t; i < headerCount(); ++i) {
        ExpandInfo& info = m_ExpandInfos[static_cast<size_t>(i)];
        if (auto* rt = RectOf(info.button.Get())) rt->SetAnchoredPosition(HeaderPos(i, linesBefore));
        if (info.isExpand) {
            PlaceGroupCells(i, linesBefore);
            linesBefore += CeilDiv(info.cellCount, Lines());
        } else {
            ReleaseGroupCells(info);
        }
    }
    SizeBackground(toggled);
    // Only the toggled header is filled again, which lets the script redraw its state; the others
    // are merely moved.
    FillHeader(t);
}

// A name that isn't a valid header number is ignored without a log. The toggle comes first, so the
// state passed to the callback is the new one.
void ExpandableView::OnHeaderClicked(Engine::GameObject* header) {
    int32_t i = -1;
    if (!header || !Engine::Text::TryParseInt32(header->name(), i) || i < 0 || i >= headerCount()) return;
    OnClickExpand(i + 1);
    if (!FuncOnButtonClickCallBack) return;
    const bool state = m_ExpandInfos[static_cast<size_t>(i)].isExpand;
    Engine::GuardScript(
        [&] { return fmt::format("{} \"{}\": the header-button callback for header {}", TypeName(), name(), i + 1); },
        [&] { FuncOnButtonClickCallBack(i + 1, state, header); });
}

// A cell named "2-5" splits at the first dash into i = 2 and j = 5, and the callback receives 3
// and 6.
void ExpandableView::OnClickCell(Engine::GameObject* cellObj) {
    if (!cellObj) return;
    const std::string& n = cellObj->name();
    const size_t dash = n.find('-');
    int32_t i = -1, j = -1;
    if (dash == std::string::npos || !Engine::Text::TryParseInt32(std::string_view(n).substr(0, dash), i) ||
        !Engine::Text::TryParseInt32(std::string_view(n).substr(dash + 1), j) || i < 0 || i >= headerCount()) {
        Engine::Console::Error("{} \"{}\": OnClickCell: \"{}\" names no cell of the list", TypeName(), name(), n);
        return;
    }
    RunCallback(m_FuncOnClickCallBack, "cell-click", m_ExpandInfos[static_cast<size_t>(i)].button.Get(), cellObj, i + 1,
                j + 1);
}

// The scroll value is not needed: IsOutside tests each stored position. Cells whose visibility
// hasn't changed are left alone, and collapsed groups are skipped. Headers keep their objects
// while scrolling.
void ExpandableView::ScrollRectListener(Engine::Vector2) {
    for (int32_t i = 0; i < headerCount(); ++i) {
        ExpandInfo& info = m_ExpandInfos[static_cast<size_t>(i)];
        if (!info.isExpand) continue;
        for (int32_t j = 0; j < static_cast<int32_t>(info.cellInfos.size()); ++j) {
            CellInfo& c = info.cellInfos[static_cast<size_t>(j)];
            const bool outside = IsOutside(c.pos);
            if (outside && c.obj) {
                Park(c.obj.Get());
                c.obj = nullptr;
            } else if (!outside && !c.obj) {
                Engine::GameObject* obj = GetPoolsObj();
                if (!obj) continue;
                c.obj = obj;
                if (auto* rt = RectOf(obj)) rt->SetAnchoredPosition({c.pos.x, c.pos.y});
                // The object may still bear the name of the cell it served before, so it is
                // renamed before it is filled.
                obj->SetName(CellName(i, j));
                WireButton(obj, true);
                FillCell(i, j, obj);
            }
        }
    }
}

}  // namespace Quarn
