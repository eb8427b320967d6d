#pragma once
// ShowNumber: damage numbers as particle digits. A number template's first children are digit
// slots, each a particle system whose texture sheet has a row per digit 0 to 9 (the row shown
// is the digit); a critical-hit template's seventh child is the critical mark. A template with
// an animator places its digits itself; otherwise the digits are centred `interval` apart.
//
// Numbers are shown up to 999999 (larger ones show 999999; negative ones show 0, with a console
// error). A template with fewer slots than the number has digits shows the digits it has room
// for, and one without a seventh child shows no mark; both log a console error.
//
// LoadMat loads a material by content address straight through the content catalog and keeps
// it loaded; OnComplete(material, ResName) runs when it has loaded (not when the load fails: the
// failure is logged).

#include "engine/core/GameObject.h"
#include "engine/ui/Material.h"
#include "src/base/BaseAction.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Quarn {

class ShowNumber {
public:
    using Loaded = BaseAction<std::shared_ptr<Engine::Material>, std::string>;

    static void SetNumberEffect(Engine::GameObject* numberPrefab, std::shared_ptr<Engine::Material> mat, int32_t num,
                                float size, float interval);
    static void SetBaoJiNumberEffect(Engine::GameObject* numberPrefab, std::shared_ptr<Engine::Material> mat,
                                     std::shared_ptr<Engine::Material> mat2, int32_t num, float size, float interval);
    static void LoadMat(const std::string& AssetPath, const std::string& ResName, Loaded OnComplete);

private:
    // Shows num on the first children of the template (at most `slots` of them are walked).
    static void ShowDigits(Engine::GameObject* prefab, const std::shared_ptr<Engine::Material>& mat, int32_t num,
                           float size, float interval, int slots);
};

}  // namespace Quarn
