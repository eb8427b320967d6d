#pragma once
// The scene-change phase: no host behaviour (the scripts drive it).

#include "src/entry/ProcedureBase.h"

namespace Quarn {

class ProcedureChangeScene : public ProcedureBase {};

}  // namespace Quarn
