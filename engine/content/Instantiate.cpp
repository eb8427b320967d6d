/*
 * Clones object trees in two passes. BuildCopy first creates every object and component and
 * records original-to-copy pairs in the context's map; CloneDetached then copies the field values,
 * remapping references through that map. The public functions name and place the detached clone,
 * and attach it last.
 */
#include "engine/content/Instantiate.h"

#include "engine/content/ComponentRegistry.h"

#include <utility>
#include <vector>

namespace Engine {
namespace {
// Work item for the value pass. The pointers own nothing: the copies are held by the new tree,
// which must outlive the list.
struct Pair {
    const Component* original;
    Component* copy;
    const ComponentType* type;
};

// Builds one object and, recursively, its children, leaving registered field values at their
// defaults.
std::shared_ptr<GameObject> BuildCopy(const GameObject& original, CopyContext& ctx, std::vector<Pair>& pairs) {
    const Transform* ot = original.transform();
    const ComponentType* tType = ComponentRegistry::Find(typeid(*ot));
    std::shared_ptr<Transform> t;
    if (tType)
        t = std::static_pointer_cast<Transform>(tType->create());
    else
        Console::Error("Instantiate: the transform of \"{}\" is of an unregistered type; a plain Transform is used",
                       original.name());
    auto go = GameObject::CreateDetached(original.name(), t);
    go->SetLayer(original.layer());
    go->SetActive(original.activeSelf());
    ctx.map[&original] = go.get();
    ctx.map[ot] = go->transform();
    if (tType)
        pairs.push_back({ot, go->transform(), tType});
    else
        pairs.push_back({ot, go->transform(), ComponentRegistry::Find(typeid(Transform))});

    // Starts at 1 because the transform, at index 0, was handled above.
    for (int i = 1; i < original.componentCount(); ++i) {
        const Component* c = original.GetComponentAt(i);
        const ComponentType* type = ComponentRegistry::Find(typeid(*c));
        if (!type) {
            Console::Error("Instantiate: {} on \"{}\" is not a registered component type; not copied", c->TypeName(),
                           original.name());
            continue;
        }
        auto copy = type->create();
        // The enabled flag is set here because the later pass copies registered fields only.
        copy->SetEnabled(c->enabled());
        go->AddComponent(copy);
        ctx.map[c] = copy.get();
        pairs.push_back({c, copy.get(), type});
    }
    for (auto& child : ot->children()) {
        if (child->IsDestroyed()) continue;
        auto cc = BuildCopy(*child, ctx, pairs);
        cc->transform()->SetParent(go->transform(), false);
    }
    return go;
}
}  // namespace

// A caller that passes map gets the original-to-copy table back and can look up counterparts
// afterwards.
std::shared_ptr<GameObject> CloneDetached(const GameObject& original, CopyContext* map) {
    CopyContext local;
    CopyContext& ctx = map ? *map : local;
    std::vector<Pair> pairs;
    auto root = BuildCopy(original, ctx, pairs);
    // Values after the whole structure exists, so references inside the tree find their copies.
    for (auto& p : pairs)
        if (p.type) p.type->copy(*p.original, *p.copy, ctx);
    return root;
}

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    if (original.IsDestroyed()) {
        Console::Error("Instantiate: the original \"{}\" is destroyed", original.name());
        return nullptr;
    }
    auto copy = CloneDetached(original);
    copy->SetName(original.name() + "(Clone)");
    if (worldPositionStays && parent) {  // placed before it comes to life
        // Converts the original's world position into the parent's space: with an unrotated,
        // unscaled parent at (10, 0, 0), world (12, 0, 0) becomes local (2, 0, 0). Scale keeps its
        // copied local value.
        copy->transform()->SetLocalPosition(parent->InverseTransformPoint(original.transform()->position()));
        copy->transform()->SetLocalRotation(Quaternion::Inverse(parent->rotation()) * original.transform()->rotation());
    }
    return GameObject::Attach(copy, parent);
}

GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    if (original.IsDestroyed()) {
        Console::Error("Instantiate: the original \"{}\" is destroyed", original.name());
        return nullptr;
    }
    auto copy = CloneDetached(original);
    copy->SetName(original.name() + "(Clone)");
    // Placed before it comes to life, so Awake sees its final position.
    if (parent) {
        copy->transform()->SetLocalPosition(parent->InverseTransformPoint(position));
        // Removes the parent's rotation from the wanted world rotation: if both are 90 degrees
        // about y, the local rotation is identity.
        copy->transform()->SetLocalRotation(Quaternion::Inverse(parent->rotation()) * rotation);
    } else {
        copy->transform()->SetLocalPosition(position);
        copy->transform()->SetLocalRotation(rotation);
    }
    return GameObject::Attach(copy, parent);
}

// Clones the component's whole object, children included, and returns the counterpart of the given
// component.
Component* InstantiateComponent(const Component& component, Transform* parent) {
    GameObject* go = component.gameObject();
    if (!go || component.IsDestroyed()) {
        Console::Error("Instantiate: the original component is destroyed");
        return nullptr;
    }
    CopyContext ctx;
    auto copy = CloneDetached(*go, &ctx);
    copy->SetName(go->name() + "(Clone)");
    Object* mapped = ctx.Remap(const_cast<Component*>(&component));
    GameObject::Attach(copy, parent);
    // Getting the original back means it has no copy, as when BuildCopy skipped its unregistered
    // type. The result is then null, though the cloned object has already been attached.
    return mapped == &component ? nullptr : static_cast<Component*>(mapped);
}

}  // namespace Engine
