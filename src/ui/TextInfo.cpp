/*
 * Registers the id-and-node record and the component holding a list of them.
 */
#include "src/ui/TextInfo.h"

#include "engine/content/ComponentRegistry.h"

ENGINE_RECORD(TextData, ENGINE_FIELD(TextId), ENGINE_FIELD(TextNode));
ENGINE_COMPONENT(TextInfo, ENGINE_FIELD(TextList));
