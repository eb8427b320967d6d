/*
 * Switches the object off once at Start; nothing here switches it on again later.
 */
#include "src/widgets/CheckTest.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "src/widgets/WidgetSlots.h"

namespace Quarn {

ENGINE_COMPONENT(CheckTest);

void CheckTest::Start() {
    if (!Widgets.isTestVersion) gameObject()->SetActive(false);
}

}  // namespace Quarn
