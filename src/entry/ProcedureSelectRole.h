#pragma once
// The role-selection phase: no host behaviour (the scripts drive it).

#include "src/entry/ProcedureBase.h"

namespace Quarn {

class ProcedureSelectRole : public ProcedureBase {};

}  // namespace Quarn
