#pragma once
// MacroSettings: the build's compile switches as edited in the editor. Saving them is an editor
// action; at run time SavaMacro does nothing.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace Quarn {

struct MacroData {
    bool Enabled = false;
    std::string Name;
    std::string Macro;
};
ENGINE_DECLARE_RECORD(MacroData);

class MacroSettings : public Engine::Component {
public:
    std::string m_Macor;
    std::vector<MacroData> Settings;

    void SavaMacro() {}
};

ENGINE_DECLARE_COMPONENT(MacroSettings);

}  // namespace Quarn
