/*
 * Lists the fields of the macro record and its component for the content registry.
 */
#include "src/core/MacroSettings.h"

#include "engine/content/ComponentRegistry.h"

namespace Quarn {

ENGINE_RECORD(MacroData, ENGINE_FIELD(Enabled), ENGINE_FIELD(Name), ENGINE_FIELD(Macro));
ENGINE_COMPONENT(MacroSettings, ENGINE_FIELD(m_Macor), ENGINE_FIELD(Settings));

}  // namespace Quarn
