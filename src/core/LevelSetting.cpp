/*
 * Lists the fields of the level records and of the component that holds them, with TextData nested
 * in TextLevel, for the content registry.
 */
#include "src/core/LevelSetting.h"

#include "engine/content/ComponentRegistry.h"

namespace Quarn {

ENGINE_RECORD(TextData, ENGINE_FIELD(FontSize), ENGINE_FIELD(Vect3));
ENGINE_RECORD(TextLevel, ENGINE_FIELD(Name), ENGINE_FIELD(TextData));
ENGINE_RECORD(LevelData, ENGINE_FIELD(Name), ENGINE_FIELD(LevleID), ENGINE_FIELD(RectTran), ENGINE_FIELD(sprite));
ENGINE_COMPONENT(LevelSetting, ENGINE_FIELD(obj), ENGINE_FIELD(TextLevel), ENGINE_FIELD(LevelData));

}  // namespace Quarn
