/*
 * Registers the component fixtures and their fields by name, so a scene file's "type" and "fields"
 * entries can reach the C++ members.
 */
#include "tests/engine/content/ContentFixtures.h"

#include "engine/content/ComponentRegistry.h"

namespace ContentTest {

ENGINE_RECORD(Slot, ENGINE_FIELD(count), ENGINE_FIELD(label), ENGINE_FIELD(weights));
// The flag sawTargetInAwake is left out because Awake computes it; a scene file is not meant to
// set it.
ENGINE_COMPONENT(Everything, ENGINE_FIELD(flag), ENGINE_FIELD(number), ENGINE_FIELD(big), ENGINE_FIELD(small),
                 ENGINE_FIELD(ratio), ENGINE_FIELD(precise), ENGINE_FIELD(text), ENGINE_FIELD(mood), ENGINE_FIELD(v2),
                 ENGINE_FIELD(v3), ENGINE_FIELD(v4), ENGINE_FIELD(tint), ENGINE_FIELD(area), ENGINE_FIELD(curve),
                 ENGINE_FIELD(ids), ENGINE_FIELD(names), ENGINE_FIELD(switches), ENGINE_FIELD(slot),
                 ENGINE_FIELD(slots), ENGINE_FIELD(icon), ENGINE_FIELD(sounds), ENGINE_FIELD(target),
                 ENGINE_FIELD(pivot), ENGINE_FIELD(peer), ENGINE_FIELD(group));
// Just extra is listed; number and the other inherited fields come through ENGINE_BASE.
ENGINE_COMPONENT(Special, ENGINE_BASE(Everything), ENGINE_FIELD(extra));
ENGINE_ABSTRACT_COMPONENT(AbstractPart, ENGINE_FIELD(title));
ENGINE_COMPONENT(ConcretePart, ENGINE_BASE(AbstractPart));

}  // namespace ContentTest
