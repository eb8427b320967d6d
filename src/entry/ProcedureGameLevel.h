#pragma once
// The level phase: no host behaviour (the scripts drive it).

#include "src/entry/ProcedureBase.h"

namespace Quarn {

class ProcedureGameLevel : public ProcedureBase {};

}  // namespace Quarn
