/*
 * Declares plain data and registers it field by field under the member names. A LevelSetting holds
 * a list of text levels and a list of level records, and a text level in turn holds its own list
 * of text placements.
 */
#pragma once
// LevelSetting: an editor record of per-level text placements and level sprites. No host reader;
// the scripts may read it.

#include "engine/content/AssetRef.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quarn {

struct TextData {
    int32_t FontSize = 0;
    Engine::Vector3 Vect3;
};
ENGINE_RECORD(TextData, ENGINE_FIELD(FontSize), ENGINE_FIELD(Vect3));

struct TextLevel {
    std::string Name;
    // The type is written with its namespace because the member takes the same name and hides it
    // inside the struct; LevelSetting does the same.
    std::vector<Quarn::TextData> TextData;
};
ENGINE_RECORD(TextLevel, ENGINE_FIELD(Name), ENGINE_FIELD(TextData));

struct LevelData {
    std::string Name;
    int32_t LevleID = 0;
    Engine::Vector2 RectTran;
    Engine::AssetRef sprite;
};
ENGINE_RECORD(LevelData, ENGINE_FIELD(Name), ENGINE_FIELD(LevleID), ENGINE_FIELD(RectTran), ENGINE_FIELD(sprite));

class LevelSetting : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> obj;
    std::vector<Quarn::TextLevel> TextLevel;
    std::vector<Quarn::LevelData> LevelData;
};

ENGINE_COMPONENT(LevelSetting, ENGINE_FIELD(obj), ENGINE_FIELD(TextLevel), ENGINE_FIELD(LevelData));

}  // namespace Quarn
