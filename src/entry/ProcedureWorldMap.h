#pragma once
// The world-map phase: no host behaviour (the scripts drive it).

#include "src/entry/ProcedureBase.h"

namespace Quarn {

class ProcedureWorldMap : public ProcedureBase {};

}  // namespace Quarn
