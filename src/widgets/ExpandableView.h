#pragma once
// ExpandableView: a recycled list of headers, each of which expands to show its own grid of
// cells beneath it (vertical lists) or beside it (horizontal lists). ShowList takes the cell
// counts of the headers as text, "3|0|12" for three headers. Headers come from the header
// template (m_ExpandButton, else the content's child "Button"), cells from the list's cell
// template, both pooled; a cell holds an object only while its header is expanded and it lies
// inside the viewport.
//
// Index bases scripts see: header objects are named "0", "1", ...; cells "i-j" (header i, cell j
// of the group, both from 0); every callback and OnClickExpand count from 1. The fill callback
// gets (header, cell, i + 1, j + 1) for a cell and (header, nil, i + 1, -1) for a header; a cell
// click the same as its fill; a header button toggles its group, then FuncOnButtonClickCallBack
// gets (i + 1, the new state, header).
//
// Layout, with the gap g = squareSpacing, header size B, cell size C and `lines` cells per row
// (column): the groups before header i take the sum of their own rows, so a group whose count is
// not a multiple of `lines` still ends before the next header. The content is sized after
// ShowList as if every group had the starting state m_IsExpand, and each toggle adds or removes
// that group's length. A header's child "background" is sized to its group's state whenever the
// header is placed by ShowList or toggled.
//
// A part of the text that is not a count (a number below 0 too) counts as 0 with a console
// error; headers or cells outside the list are refused with a console error. The header template
// is never taken as the cell template. A callback that raises is logged with the list's name and
// the numbers, and the list goes on.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/MathTypes.h"
#include "src/widgets/ExpandInfo.h"
#include "src/widgets/RecycleView.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Quarn {

class ExpandableView : public RecycleView {
public:
    using ExpandCallback = BaseAction<Engine::GameObject*, Engine::GameObject*, int32_t, int32_t>;

    Engine::Ref<Engine::GameObject> m_ExpandButton;
    float m_BackgroundMargin = 0;
    bool m_IsExpand = false;

    using RecycleView::Init;
    using RecycleView::ShowList;
    void Init(ExpandCallback callBack);
    void Init(ExpandCallback callBack, ExpandCallback onClickCallBack);
    void Init(ExpandCallback callBack, ExpandCallback onClickCallBack, ButtonCallback onButtonClickCallBack);
    void ShowList(const std::string& numStr) override;
    void ScrollRectListener(Engine::Vector2 value) override;
    void OnClickCell(Engine::GameObject* cellObj) override;
    void OnClickExpand(int32_t index) override;

    // For tests and the host.
    int32_t headerCount() const { return static_cast<int32_t>(m_ExpandInfos.size()); }
    const ExpandInfo* GetExpandInfo(int32_t zeroBased) const;
    int32_t pooledHeaderCount() const { return static_cast<int32_t>(buttonPoolsObj.size()); }

protected:
    const Engine::GameObject* ExcludedTemplate() const override { return m_ExpandButton.Get(); }

private:
    float HeaderSize() const { return IsVertical() ? m_ExpandButtonHeight : m_ExpandButtonWidth; }
    float CellSize() const { return IsVertical() ? cellH : cellW; }
    // The rows (columns) of cells of the expanded groups before header i.
    int64_t LinesBefore(int32_t i) const;
    Engine::Vector2 HeaderPos(int32_t i, int64_t linesBefore) const;
    Engine::Vector3 CellPos(int32_t i, int32_t j, int64_t linesBefore) const;
    Engine::GameObject* TakeHeader();
    void ParkHeader(Engine::GameObject* obj);
    void WireButton(Engine::GameObject* obj, bool isCell);
    void PlaceGroupCells(int32_t i, int64_t linesBefore);
    void ReleaseGroupCells(ExpandInfo& info);
    void SizeBackground(const ExpandInfo& info);
    void OnHeaderClicked(Engine::GameObject* header);
    void FillHeader(int32_t i);
    void FillCell(int32_t i, int32_t j, Engine::GameObject* cellObj);
    void RunCallback(const ExpandCallback& cb, const char* what, Engine::GameObject* header,
                     Engine::GameObject* cellObj, int32_t i, int32_t j);
    std::string CellName(int32_t i, int32_t j) const;

    float m_ExpandButtonX = 0;
    float m_ExpandButtonY = 0;
    float m_ExpandButtonWidth = 0;
    float m_ExpandButtonHeight = 0;
    Engine::Vector2 m_BackgroundOriginSize{};
    bool m_HasBackground = false;
    std::vector<ExpandInfo> m_ExpandInfos;
    std::unordered_map<int, bool> m_IsAddedListener;  // by instance id: false for headers, true for cells
    ExpandCallback m_FuncCallBackFunc;
    ExpandCallback m_FuncOnClickCallBack;
    std::vector<Engine::Ref<Engine::GameObject>> buttonPoolsObj;
    bool m_TemplateTaken = false;
    bool m_Shown = false;
};

ENGINE_DECLARE_COMPONENT(ExpandableView);

}  // namespace Quarn
