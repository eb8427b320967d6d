#pragma once
// MacroSettings: the build's compile switches as edited in the editor. Saving them is an editor
// action; at run time SavaMacro does nothing.

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace Quarn {

struct MacroData {
    bool Enabled = false;
    std::string Name;
    std::string Macro;
};
ENGINE_RECORD(MacroData, ENGINE_FIELD(Enabled), ENGINE_FIELD(Name), ENGINE_FIELD(Macro));

class MacroSettings : public Engine::Component {
public:
    std::string m_Macor;
    std::vector<MacroData> Settings;

    void SavaMacro() {}
};

ENGINE_COMPONENT(MacroSettings, ENGINE_FIELD(m_Macor), ENGINE_FIELD(Settings));

}  // namespace Quarn
