/*
 * Registers CustomParameters and its data members with the engine's component registry.
 */
#include "src/core/CustomParameters.h"

#include "engine/content/ComponentRegistry.h"

namespace Quarn {

// Each data member of the class is named here; one added to the header stays out of this
// registration until listed too.
ENGINE_COMPONENT(CustomParameters, ENGINE_FIELD(IntParameters), ENGINE_FIELD(NodeList), ENGINE_FIELD(GameObjectList),
                 ENGINE_FIELD(CurIndex), ENGINE_FIELD(DoNotScale), ENGINE_FIELD(ScaleExceptX),
                 ENGINE_FIELD(ScaleExceptY), ENGINE_FIELD(OnlyScaleX), ENGINE_FIELD(OnlyScaleY),
                 ENGINE_FIELD(MoveTopByScale), ENGINE_FIELD(MoveBottomByScale), ENGINE_FIELD(MoveTop),
                 ENGINE_FIELD(MoveBottom), ENGINE_FIELD(ScaleMaxMin), ENGINE_FIELD(ScaleMinMax));

}  // namespace Quarn
