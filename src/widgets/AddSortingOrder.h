#pragma once
// AddSortingOrder: lifts what draws inside a canvas above it. FixSortingOrder walks the records
// in order, each taking the base anew from curCanvas's sorting order (a record may change it):
// type 1 sets the canvas on obj to base + addSortingOrder. Types 2 (particle systems) and 3 (mesh
// renderers) name renderers that this engine build does not model yet: such a record is logged
// and skipped, as is a record whose object is gone or lacks the component, and any other type
// does nothing.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "src/widgets/SortingOrderOBJ.h"

#include <vector>

namespace Quarn {

class AddSortingOrder : public Engine::Component {
public:
    Engine::Ref<Engine::Canvas> curCanvas;
    std::vector<SortingOrderOBJ> SortingOrderObjList;

    void FixSortingOrder();
};

ENGINE_DECLARE_COMPONENT(AddSortingOrder);

}  // namespace Quarn
