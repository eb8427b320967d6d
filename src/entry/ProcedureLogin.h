#pragma once
// Login: starts the script host (require 'Main'), opens the login form (10) and then listens for
// PreloadBegin (1204), which moves the procedures on to Preload. Leaving removes the listener.

#include "src/core/CommonEvent.h"
#include "src/entry/ProcedureBase.h"

#include <any>

namespace Quarn {

class ProcedureLogin : public ProcedureBase {
public:
    void OnEnter() override;
    void OnLeave() override;

private:
    void OnPreloadBegin(const std::any& userData);
    CommonEvent::OnActionHandler PreloadBeginHandler();
};

}  // namespace Quarn
