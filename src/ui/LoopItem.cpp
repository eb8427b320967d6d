/*
 * Passes the row events of a recycled list on to the form on the same object. Awake must have
 * found the form before a row arrives; without one, showing a row logs an error and deleting a row
 * only logs the row.
 */
#include "src/ui/LoopItem.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "src/ui/UIFormBase.h"

#include <fmt/format.h>

namespace Quarn {

ENGINE_COMPONENT(LoopItem);

void LoopItem::Awake() {
    formBase = gameObject()->GetComponent<UIFormBase>();
}

void LoopItem::ScrollCellIndex(int idx) {
    UIFormBase* form = formBase.Get();
    if (!form) {
        Engine::Console::Error(
            fmt::format("LoopItem on \"{}\": no UIFormBase on the cell, row {} not shown", name(), idx));
        return;
    }
    // Init runs once per cell, while Open runs for each row shown.
    if (!isInit) {
        isInit = true;
        form->Init(0, nullptr, 0, false, false, std::any(), BaseAction<>(), nullptr);
    }
    // The row is stored as exactly int32_t, the type an any_cast on the user data has to name.
    form->Open(std::any(static_cast<int32_t>(idx)), false);
}

void LoopItem::ScrollDeleteIndex(int idx) {
    Engine::Console::Log(fmt::format("删除={}", idx));
    if (UIFormBase* form = formBase.Get()) form->ItemOnClose();
}

}  // namespace Quarn
