#pragma once
// RecycleView: turns the ScrollRect on its object into a long grid list in which only the cells
// inside the viewport (the list's own rectangle) hold objects. Cell objects are copies of the
// cell template (the content's first child when `cell` is empty), parked deactivated in a stack
// when they leave the viewport and reused before any new copy is made.
//
// Vertical lists stack rows of `lines` cells downwards, horizontal ones columns of `lines` cells
// rightwards. Cell i sits at (paddingLeft + (i mod lines) * (cellW + row), -paddingTop -
// (i div lines) * (cellH + col)) when vertical, (paddingLeft + (i div lines) * (cellW + row),
// -paddingTop - (i mod lines) * (cellH + col)) when horizontal; the content is sized to the rows
// (columns) plus paddingTop along the scroll axis, at least the viewport, and to its size at
// set-up plus paddingLeft across it.
//
// Index bases scripts see: cell objects are named "0", "1", ... and the fill and release
// callbacks get that zero-based index, as GoToCellPos takes one; UpdateCell and
// GetCellGameObject take 1-based numbers (1 is the cell named "0"); GetCellIndex gives the name
// minus 1 (the object named "5" gives 4). Numbers outside the list are refused with a console
// error; a count below 0 shows an empty list, `lines` below 1 counts as 1.
//
// Scrolling costs only the cells near the viewport: each change of the scroll position looks at
// the records that held objects and those the viewport now covers, and nothing else, so the
// per-frame cost does not grow with the count. It first releases the cells that left (in index
// order), then fills those that came in (in index order), so that a jump either way reuses what
// it frees: the list holds no more objects than fit in the viewport at once. A callback that raises is logged
// with the list's name and the index, and the list goes on.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "src/base/BaseAction.h"
#include "src/widgets/CellInfo.h"
#include "src/widgets/E_Direction.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class RectTransform;
namespace UI {
class ScrollRect;
}
}  // namespace Engine

namespace Quarn {

class RecycleView : public Engine::Component,
                    public Engine::IBeginDragHandler,
                    public Engine::IEndDragHandler,
                    public Engine::IDragHandler {
public:
    using CellCallback = BaseAction<Engine::GameObject*, int32_t>;
    using ButtonCallback = BaseAction<int32_t, bool, Engine::GameObject*>;

    Engine::Ref<Engine::GameObject> firstArrow;
    Engine::Ref<Engine::GameObject> endArrow;
    E_Direction dir = E_Direction::Vertical;
    bool isShowArrow = false;
    int32_t lines = 1;
    float squareSpacing = 5;
    Engine::Ref<Engine::GameObject> cell;
    Engine::Vector2 Spacing{};
    float row = 0;
    float col = 0;
    float paddingTop = 0;
    float paddingLeft = 0;
    // Set on the template: the next ShowList releases every cell before it builds.
    bool isClearList = false;

    void OnDrag(Engine::PointerEventData& /*eventData*/) override {}
    virtual void Init(CellCallback callBack);
    virtual void Init(CellCallback callBack, CellCallback onClickCallBack, ButtonCallback onButtonClickCallBack);
    virtual void Init(CellCallback callBack, CellCallback onClickCallBack);
    virtual void UpdateList();
    virtual void ShowList(const std::string& /*numStr*/) {}
    virtual void ShowList(int32_t num, int32_t gotoIndex);
    virtual void ScrollRectListener(Engine::Vector2 value);
    virtual Engine::GameObject* GetPoolsObj();
    virtual void SetPoolsObj(Engine::GameObject* obj);
    virtual void OnClickCell(Engine::GameObject* /*cellObj*/) {}
    virtual void OnClickExpand(int32_t /*index*/) {}
    virtual void SetToPageIndex(int32_t /*index*/) {}
    void OnBeginDrag(Engine::PointerEventData& /*eventData*/) override {}
    void OnEndDrag(Engine::PointerEventData& /*eventData*/) override {}

    void UpdateCell(int32_t index);
    Engine::GameObject* GetCellGameObject(int32_t index) const;
    int32_t GetCellIndex(Engine::GameObject* obj) const;
    void GoToCellPos(int32_t index);
    void GoToOneLine() { GoToCellPos(0); }
    void UpdateSize();
    void DisposeAll();

    // For tests and the host.
    int32_t cellCount() const { return static_cast<int32_t>(cellInfos.size()); }
    int32_t pooledCount() const { return static_cast<int32_t>(Pool.size()); }
    int32_t firstShownIndex() const { return minIndex; }
    int32_t lastShownIndex() const { return maxIndex; }
    const CellInfo* GetCellInfo(int32_t zeroBased) const;
    // The first and last record holding an object now (-1, -1 when none).
    void BoundRange(int32_t& first, int32_t& last) const;

protected:
    void OnDestroy() override { DisposeAll(); }

    // The set-up of the first Init; false when the list cannot work (logged).
    bool SetUp();
    // The header template of a derived list, never taken as the cell template.
    virtual const Engine::GameObject* ExcludedTemplate() const { return nullptr; }
    int32_t Lines() const { return lines < 1 ? 1 : lines; }
    bool IsVertical() const { return dir == E_Direction::Vertical; }
    // The viewport test on a position in the content.
    bool IsOutside(Engine::Vector3 pos) const;
    // Puts obj at pos in the content, named, activated.
    void Place(Engine::GameObject* obj, Engine::Vector3 pos, const std::string& name) const;
    // Back to the stack; deactivated at once, or at the end of the running scroll pass.
    void Park(Engine::GameObject* obj);
    void EndPass();
    void Fill(Engine::GameObject* obj, int32_t index);
    void Released(Engine::GameObject* obj, int32_t index);
    void UpdateArrows();
    Engine::RectTransform* CellRect(Engine::GameObject* obj) const;

    CellCallback FuncCallBackFunc;
    CellCallback FuncHideBackFunc;
    ButtonCallback FuncOnButtonClickCallBack;
    float planeW = 0;
    float planeH = 0;
    float contentW = 0;
    float contentH = 0;
    float cellW = 0;
    float cellH = 0;
    bool isInit = false;
    Engine::Ref<Engine::GameObject> content;
    Engine::Ref<Engine::UI::ScrollRect> scrollRect;
    Engine::Ref<Engine::RectTransform> rectTrans;
    Engine::Ref<Engine::RectTransform> contentRectTrans;
    int32_t maxCount = -1;
    int32_t minIndex = -1;
    int32_t maxIndex = -1;
    std::vector<CellInfo> cellInfos;
    std::vector<Engine::Ref<Engine::GameObject>> Pool;
    bool isInited = false;
    int32_t lastEndIndex = 0;
    // The content's cross size at set-up: each ShowList adds paddingLeft to it, once.
    float m_ContentCrossBase = 0;

private:
    void ReleaseRecord(CellInfo& info, int32_t index);
    // Records the viewport may cover now, by the grid (a line wider on each side).
    void CandidateRange(int32_t& first, int32_t& last) const;
    void Bind(CellInfo& info, int32_t index);
    void Note(int32_t index);

    int32_t m_BoundFirst = -1;  // the records holding objects lie in [m_BoundFirst, m_BoundLast]
    int32_t m_BoundLast = -1;
    bool m_InPass = false;
    std::vector<Engine::Ref<Engine::GameObject>> m_ToDeactivate;
    std::vector<CellInfo> m_OldInfos;
    std::string m_Name;
};

ENGINE_DECLARE_COMPONENT(RecycleView);

}  // namespace Quarn
