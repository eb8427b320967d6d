#pragma once
// Preload: the start-up loading phase. Its stages (tables, sheet and skeleton indexes, sheets,
// start-up templates, forms, the scripts' tables) are built with the resource and UI layers;
// until then it is entered and left like the empty phases.

#include "src/entry/ProcedureBase.h"

namespace Quarn {

class ProcedurePreload : public ProcedureBase {};

}  // namespace Quarn
