#pragma once
// LoopItem: makes a cell of a recycled vertical list (Engine::UI::LoopVerticalList) a small form.
// It takes the UIFormBase on its object when created. Each time the list shows the cell for a row
// the form opens with the row as its user data, Open(row, false), after a first-time Init (id 0,
// no row, group 0, no sorting, not locked, no user data, no callback, no load handle). When the
// cell stops showing its row it logs "删除=<row>" and runs the form's OnClose.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/LoopVerticalList.h"

namespace Quarn {

class UIFormBase;

class LoopItem : public Engine::Component, public Engine::UI::ILoopListCell {
public:
    bool isInit = false;
    Engine::Ref<UIFormBase> formBase;

    void ScrollCellIndex(int idx) override;
    void ScrollDeleteIndex(int idx) override;

protected:
    void Awake() override;
};

ENGINE_DECLARE_COMPONENT(LoopItem);

}  // namespace Quarn
