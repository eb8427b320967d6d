#pragma once
// LoopVerticalList: a vertical ScrollRect that shows totalCount rows with only as many cell
// objects as fit in the viewport. Cells are copies of prefabSource, stacked from the content's top
// at the template's height plus spacing; a cell scrolled out goes back to a pool of inactive
// cells and is reused for the next row that comes in, so scrolling through any number of rows
// makes no new cells once the view is full.
//
// The cells hear about their rows through ILoopListCell (every component of the cell's object
// that implements it): ScrollCellIndex(row) each time the cell starts showing a row,
// ScrollDeleteIndex(row) when its row goes away (the count cut below it, the cells cleared). A
// cell merely scrolled out goes back to the pool without a word: its next ScrollCellIndex tells
// it its new row. The content is laid out by the list: anchored to the viewport's top edge, its
// height the rows' extent.
//
// Pull-to-load: while dragging, isBottom is whether the list sits at (or past) its far end as its
// vertical scrollbar's direction reads it (BottomToTop: position <= 0; TopToBottom: >= 1; no
// scrollbar or another direction: unchanged), and needGetMore whether it is also pulled at least
// `threshold` pixels from where the drag began; luaFunction1(needGetMore) hears each drag step.
// At the end of the drag luaFunction2(true) runs when needGetMore, then luaFunction1(false).
// Both flags keep their values until the next drag step. A callback that raises is logged with
// the list's name and the drag goes on.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"

#include <functional>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Engine::UI {

// What a cell of a LoopVerticalList hears; the names are also the message names scripts know.
class ILoopListCell {
public:
    static constexpr std::string_view kScrollCellIndex = "ScrollCellIndex";
    static constexpr std::string_view kScrollDeleteIndex = "ScrollDeleteIndex";

    virtual ~ILoopListCell() = default;
    virtual void ScrollCellIndex(int idx) = 0;
    virtual void ScrollDeleteIndex(int idx) = 0;
};

class LoopVerticalList : public ScrollRect {
public:
    LoopVerticalList();

    Ref<GameObject> prefabSource;
    float spacing = 0;
    float threshold = 100;  // the pull distance of pull-to-load, pixels

    std::function<void(bool)> luaFunction1;  // each drag step, and false at the end of a drag
    std::function<void(bool)> luaFunction2;  // load more: true at the end of a pulling drag
    bool needGetMore = false;
    bool isBottom = false;
    Vector2 lastPosition;  // the pointer's position at the start of the drag

    void AddLuaFunction(std::function<void(bool)> fn) { luaFunction1 = std::move(fn); }
    void AddLuaFunction2(std::function<void(bool)> fn) { luaFunction2 = std::move(fn); }

    int totalCount() const { return m_TotalCount; }
    void SetTotalCount(int count);
    // Every shown cell back to the pool, each hearing ScrollDeleteIndex.
    void ClearCells();
    // Places the view with row `offset` at the top (as far as the rows allow) and shows the cells.
    void RefillCells(int offset = 0);
    // Sends ScrollCellIndex again to every shown cell.
    void RefreshCells();
    // Brings row `index` to the top; at `speed` pixels per second of unscaled time, or at once
    // when speed <= 0.
    void ScrollToCell(int index, float speed);

    // The cell showing row, or null.
    GameObject* GetCell(int row) const;
    int firstShownRow() const { return m_First; }
    int shownCount() const { return static_cast<int>(m_Cells.size()); }
    // Every cell object the list made (shown and pooled).
    int cellObjectCount() const { return static_cast<int>(m_Cells.size() + m_Pool.size()); }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void LateUpdate() override;
    void OnDestroy() override;
    void SetContentAnchoredPosition(Vector2 position) override;

private:
    float Step() const;
    float MaxScroll() const;
    void LayoutContent();
    void UpdateCells();
    GameObject* Acquire();
    // Back to the pool (still active until DeactivatePool); the cell hears ScrollDeleteIndex
    // when its row is deleted.
    void Release(GameObject* cell, int row, bool deleted);
    // A cell scrolled out and reused for the row coming in within one pass is never deactivated
    // (activation walks copies of its components): the pass deactivates only what stays pooled.
    void DeactivatePool();
    void Notify(GameObject* cell, int row, bool shown);
    void CallScript(const std::function<void(bool)>& fn, const char* which, bool value);

    int m_TotalCount = 0;
    int m_First = 0;                       // row of m_Cells[0]
    std::vector<Ref<GameObject>> m_Cells;  // rows m_First.. in order
    std::vector<Ref<GameObject>> m_Scratch;
    std::vector<Ref<GameObject>> m_Pool;
    std::vector<Ref<Component>> m_Handlers;
    bool m_Updating = false;
    bool m_Scrolling = false;
    float m_ScrollTarget = 0;
    float m_ScrollSpeed = 0;
};

ENGINE_DECLARE_COMPONENT(LoopVerticalList);

}  // namespace Engine::UI
