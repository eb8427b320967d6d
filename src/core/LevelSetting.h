#pragma once
// LevelSetting: an editor record of per-level text placements and level sprites. No host reader;
// the scripts may read it.

#include "engine/content/AssetRef.h"
#include "engine/content/ComponentDeclare.h"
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
ENGINE_DECLARE_RECORD(TextData);

struct TextLevel {
    std::string Name;
    // The type is written with its namespace because the member takes the same name and hides it
    // inside the struct; LevelSetting does the same.
    std::vector<Quarn::TextData> TextData;
};
ENGINE_DECLARE_RECORD(TextLevel);

struct LevelData {
    std::string Name;
    int32_t LevleID = 0;
    Engine::Vector2 RectTran;
    Engine::AssetRef sprite;
};
ENGINE_DECLARE_RECORD(LevelData);

class LevelSetting : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> obj;
    std::vector<Quarn::TextLevel> TextLevel;
    std::vector<Quarn::LevelData> LevelData;
};

ENGINE_DECLARE_COMPONENT(LevelSetting);

}  // namespace Quarn
