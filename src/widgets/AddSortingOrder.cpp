/*
 * Gives the canvases named in a list of records a sorting order relative to curCanvas, in one pass
 * per FixSortingOrder call. A record that can't be applied is passed over, while a missing
 * curCanvas ends the pass.
 */
#include "src/widgets/AddSortingOrder.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"

namespace Quarn {

ENGINE_RECORD(SortingOrderOBJ, ENGINE_FIELD(obj), ENGINE_FIELD(addSortingOrder), ENGINE_FIELD(type));
ENGINE_COMPONENT(AddSortingOrder, ENGINE_FIELD(curCanvas), ENGINE_FIELD(SortingOrderObjList));

void AddSortingOrder::FixSortingOrder() {
    for (size_t i = 0; i < SortingOrderObjList.size(); ++i) {
        const SortingOrderOBJ& record = SortingOrderObjList[i];
        // Read again for each record: if curCanvas is at 10 and the first record adds 5 to
        // curCanvas itself, a second record adding 1 gets 16, not 11.
        const Engine::Canvas* base = curCanvas.Get();
        if (!base) {
            Engine::Console::Error("AddSortingOrder \"{}\": no curCanvas; the orders are not fixed", name());
            return;
        }
        const int order = base->sortingOrder() + record.addSortingOrder;
        Engine::GameObject* obj = record.obj.Get();
        // Tested before the object, so a record of another type is passed over without a warning
        // even when its object is missing.
        if (record.type < 1 || record.type > 3) continue;
        if (!obj) {
            Engine::Console::Warning("AddSortingOrder \"{}\": record {} has no object; skipped", name(), i);
            continue;
        }
        if (record.type == 1) {
            if (auto* c = obj->GetComponent<Engine::Canvas>())
                c->SetSortingOrder(order);
            else
                Engine::Console::Warning("AddSortingOrder \"{}\": record {}: \"{}\" has no canvas; skipped", name(), i,
                                         obj->name());
            continue;
        }
        Engine::Console::Warning("AddSortingOrder \"{}\": record {}: \"{}\" has no {} to sort; skipped", name(), i,
                                 obj->name(), record.type == 2 ? "particle system" : "mesh renderer");
    }
}

}  // namespace Quarn
