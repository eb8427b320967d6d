/*
 * Names the step's fields for the component registry and holds no behaviour: whatever plays a step
 * reads its values from the component, so a field added to the class has to be listed here to be
 * registered.
 */
#include "src/widgets/UILoopValue.h"

#include "engine/content/ComponentRegistry.h"

namespace Quarn {

ENGINE_COMPONENT(UILoopValue, ENGINE_FIELD(hasMoveAnim), ENGINE_FIELD(hasAlphaAnim), ENGINE_FIELD(hasSizeAnim),
                 ENGINE_FIELD(hasRotateAnim), ENGINE_FIELD(delayTime), ENGINE_FIELD(duration), ENGINE_FIELD(startPos),
                 ENGINE_FIELD(endPos), ENGINE_FIELD(easeType), ENGINE_FIELD(startAlpha), ENGINE_FIELD(endAlpha),
                 ENGINE_FIELD(startSize), ENGINE_FIELD(endSize), ENGINE_FIELD(easeType2),
                 ENGINE_FIELD(isUseScaleByWidth), ENGINE_FIELD(scrollBar), ENGINE_FIELD(scrollEndPos),
                 ENGINE_FIELD(startAngle), ENGINE_FIELD(endAngle), ENGINE_FIELD(easeType3));

}  // namespace Quarn
