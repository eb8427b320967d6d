/*
 * Sorts a character's layer objects by a table of offsets added to the avatar's order and an extra
 * order. SetOwner finds the avatar, stores its order as the base and runs Apply on each table row;
 * Update then compares the avatar's current order with that base and re-applies one row when they
 * differ. Apply and GetSortingOrderByType both read _baseOrder, so it has to be set before either
 * runs. SetDestroyTime is independent of this and ends the object by a timer.
 */
#include "src/widgets/UpdateSortingOrder.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Renderer.h"

namespace Quarn {

ENGINE_COMPONENT(UpdateSortingOrder, ENGINE_FIELD(_extraOrder));

namespace {
constexpr const char* kLayerName = "Character";
// Index of the fx row in kLayerTable, and so of its slot in m_Sorters; if that row moves, this
// number has to move with it.
constexpr size_t kFx = 1;
}  // namespace

const std::array<UpdateSortingOrder::Layer, UpdateSortingOrder::kLayers> UpdateSortingOrder::kLayerTable = {{
    {&UpdateSortingOrder::bg, 0, false},
    {&UpdateSortingOrder::fx, -5, true},
    {&UpdateSortingOrder::fg, 995, true},
    {&UpdateSortingOrder::font, 1095, true},
    {&UpdateSortingOrder::skillAnimBg, 1195, true},
    {&UpdateSortingOrder::skillAnimSpine, 1295, true},
    {&UpdateSortingOrder::skillAnimSpine2, 1296, true},
    {&UpdateSortingOrder::skillAnimSpine3, 1297, true},
    {&UpdateSortingOrder::skillAnimFg, 1395, true},
}};

// Without an avatar or renderer this gives back the stored base, so Update sees no change.
int32_t UpdateSortingOrder::AvatarOrder() const {
    Engine::GameObject* avatar = owner.Get();
    auto* renderer = avatar ? avatar->GetComponent<Engine::MeshRenderer>() : nullptr;
    return renderer ? renderer->sortingOrder() : _baseOrder;
}

// A refused character leaves the former owner, base and layers as they were.
void UpdateSortingOrder::SetOwner(Engine::GameObject* character) {
    Engine::Transform* avatar = character ? character->transform()->Find("avatar") : nullptr;
    if (!avatar || !avatar->gameObject()->GetComponent<Engine::MeshRenderer>()) {
        Engine::Console::Error(
            "UpdateSortingOrder \"{}\": the owner \"{}\" has no \"avatar\" child with a mesh "
            "renderer; nothing is sorted",
            name(), character ? character->name() : std::string("(none)"));
        return;
    }
    hasOwner = true;
    owner = Engine::Ref<Engine::GameObject>(avatar->gameObject());
    // Read after owner is set, because AvatarOrder goes through owner.
    _baseOrder = AvatarOrder();
    for (size_t i = 0; i < kLayers; ++i) Apply(i);
}

void UpdateSortingOrder::Apply(size_t layer) {
    const Layer& row = kLayerTable[layer];
    Engine::GameObject* obj = (this->*row.object).Get();
    if (!obj) return;
    auto& sorter = m_Sorters[layer];
    // The helper remembers the child renderers' own orders; a new one would read the orders it
    // set last time as their own and add the root's again.
    if (!sorter || sorter->gameObject.Get() != obj) sorter = std::make_unique<Extension::RenderSortingOrder>(obj);
    // With a base of 200 and an extra order of 10, fx gets 200 + 10 - 5 = 205, while bg gets just
    // 10.
    sorter->baseOrder = (row.onBase ? _baseOrder : 0) + _extraOrder + row.offset;
    sorter->SetSelfSortingLayerName(obj, kLayerName);
    sorter->SetSortingLayerName(kLayerName);
    sorter->RefreshAllOrder();
}

// The offsets repeat those in kLayerTable, so a change there is needed here too. Types count from
// 1: type 4 at base 200 gives 200 + 1195 = 1395.
int32_t UpdateSortingOrder::GetSortingOrderByType(int32_t type) const {
    constexpr int32_t kOffsets[] = {-5, 995, 1095, 1195, 1295, 1395};
    if (type < 1 || type > 6) {
        Engine::Console::Error("UpdateSortingOrder \"{}\": GetSortingOrderByType({}) has no layer (types are 1 to 6)",
                               name(), type);
        return 0;
    }
    return _baseOrder + kOffsets[type - 1];
}

void UpdateSortingOrder::SetDestroyTime(float time) {
    // Written as a negation so that NaN also becomes 0.
    if (!(time > 0)) time = 0;
    // The latest call wins: the earlier countdown must not destroy the object first.
    if (m_DestroyTimer) m_DestroyTimer->Kill();
    auto counter = std::make_shared<float>(0.0f);
    Engine::Ref<Engine::GameObject> go(gameObject());
    m_DestroyTimer = Engine::Tweening::Tweens::To<float>([counter] { return *counter; },
                                                         [counter](float v) { *counter = v; }, 1.0f, time);
    m_DestroyTimer->SetTarget(Engine::Ref<Engine::Object>(gameObject()));
    m_DestroyTimer->OnComplete([go] {
        if (go) Engine::Object::Destroy(go.Get());
    });
}

void UpdateSortingOrder::Update() {
    if (!hasOwner) return;
    // An empty owner alone could mean that none was ever set; with hasOwner true it means the
    // avatar is gone.
    if (!owner) {
        hasOwner = false;
        Engine::Object::Destroy(gameObject());
        return;
    }
    const int32_t order = AvatarOrder();
    if (order == _baseOrder) return;
    _baseOrder = order;
    Apply(kFx);
}

}  // namespace Quarn
