/*
 * Registers the Id, BaseOrder and Group fields of the UIGroup record.
 */
#include "src/ui/UIGroup.h"

#include "engine/content/ComponentRegistry.h"

namespace Quarn {

ENGINE_RECORD(UIGroup, ENGINE_FIELD(Id), ENGINE_FIELD(BaseOrder), ENGINE_FIELD(Group));

}  // namespace Quarn
