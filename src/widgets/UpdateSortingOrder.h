#pragma once
// UpdateSortingOrder: keeps a battle character's layers drawn in a fixed order around its
// avatar (the "avatar" child of the character, drawn by a mesh renderer), on the sorting layer
// "Character". With B the avatar's order and E the extra order:
//
//   bg E   fx B+E-5   fg B+E+995   font B+E+1095   skillAnimBg B+E+1195
//   skillAnimSpine B+E+1295 (2: +1296, 3: +1297)   skillAnimFg B+E+1395
//
// SetOwner applies every layer; afterwards a change of the avatar's order moves fx only, and an
// extra order set later waits for the next SetOwner. Each layer keeps one sorting helper, so a
// layer's child renderers keep their own orders above the root however often it is re-applied.
// When the avatar is destroyed this component's object goes with it.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "src/ui/RenderSortingOrder.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Quarn {

class UpdateSortingOrder : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> owner;
    bool hasOwner = false;
    Engine::Ref<Engine::GameObject> bg, fx, fg, font, skillAnimBg, skillAnimSpine, skillAnimSpine2, skillAnimSpine3,
        skillAnimFg;
    int32_t _baseOrder = 0;
    int32_t _extraOrder = 0;

    void SetOwner(Engine::GameObject* character);
    void SetExtraOrder(int32_t extraOrder) { _extraOrder = extraOrder; }
    // 1 fx, 2 fg, 3 font, 4 skillAnimBg, 5 skillAnimSpine, 6 skillAnimFg, without the extra order;
    // any other type is refused with a console error and gives 0.
    int32_t GetSortingOrderByType(int32_t type) const;
    void SetDestroyTime(float time);

protected:
    void Update() override;

private:
    static constexpr size_t kLayers = 9;
    struct Layer {
        Engine::Ref<Engine::GameObject> UpdateSortingOrder::*object;
        int32_t offset;
        bool onBase;  // bg alone sits at the extra order, off the avatar's
    };
    static const std::array<Layer, kLayers> kLayerTable;

    int32_t AvatarOrder() const;
    void Apply(size_t layer);

    std::array<std::unique_ptr<Extension::RenderSortingOrder>, kLayers> m_Sorters;
    std::shared_ptr<Engine::Tweening::Tween> m_DestroyTimer;
};
ENGINE_DECLARE_COMPONENT(UpdateSortingOrder);

}  // namespace Quarn
