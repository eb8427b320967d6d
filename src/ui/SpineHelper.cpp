/*
 * Attaches objects to skeleton bones through follower components. World skeletons get a follower
 * on the object itself, which can be removed again; for UI skeletons the follower sits on a
 * separate bone node and the effect becomes that node's child.
 */
#include "src/ui/SpineHelper.h"

#include "engine/core/Console.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/BoneFollowerGraphic.h"
#include "engine/skeleton/SkeletonGraphic.h"

namespace Quarn::Extension {

Engine::BoneFollower* SpineHelper::AddBoneFollower(Engine::GameObject* go, Engine::GameObject* renderGo,
                                                   const std::string& boneName) {
    if (!go || !renderGo) {
        Engine::Console::Error("SpineHelper.AddBoneFollower: {} missing",
                               !go ? "the follower's object is" : "the skeleton's object is");
        return nullptr;
    }
    auto* skeleton = renderGo->GetComponent<Engine::SkeletonAnimation>();
    // A missing skeleton is logged but does not stop the call: the follower is added with a null
    // skeleton and returned, so a non-null result does not prove that a skeleton was found.
    if (!skeleton) Engine::Console::Error("SpineHelper.AddBoneFollower: \"{}\" has no skeleton", renderGo->name());
    auto* follower = go->AddComponent<Engine::BoneFollower>();
    follower->SetSkeleton(skeleton);
    follower->SetBone(boneName);
    return follower;
}

void SpineHelper::RemoveBoneFollower(Engine::GameObject* go) {
    if (!go) return;
    auto* follower = go->GetComponent<Engine::BoneFollower>();
    if (!follower) return;
    Engine::Console::Log("SpineHelper: removed the bone follower of \"{}\"", go->name());
    Engine::Object::Destroy(follower);
}

void SpineHelper::BindEffectToBone(Engine::GameObject* skeletonNode, Engine::GameObject* effectNode,
                                   Engine::GameObject* bondNode, const std::string& boneName, bool followRotation,
                                   Engine::Vector2 position) {
    Engine::Console::Log("传入的坐标是({:.2f}, {:.2f})", position.x, position.y);
    auto* skeleton = skeletonNode ? skeletonNode->GetComponent<Engine::SkeletonGraphic>() : nullptr;
    if (!skeleton) {
        Engine::Console::Error("SpineHelper.BindEffectToBone: \"{}\" has no UI skeleton",
                               skeletonNode ? skeletonNode->name() : std::string("(none)"));
        return;
    }
    // Both checks come before the first change, so a refused call leaves the nodes as they were.
    if (!effectNode || !bondNode) {
        Engine::Console::Error("SpineHelper.BindEffectToBone: the {} is missing", !effectNode ? "effect" : "bone node");
        return;
    }
    effectNode->transform()->SetParent(bondNode->transform());
    // Set after the parent so that the offset is measured from the bone node: (10, 20) puts the
    // effect at local (10, 20, 0).
    effectNode->transform()->SetLocalPosition(Engine::Vector3(position.x, position.y, 0));
    auto* follower = bondNode->GetComponent<Engine::BoneFollowerGraphic>();
    // An existing follower is reused, so a bone node follows one bone at a time. Binding a second
    // effect to the same node with another bone name moves the first effect to that bone too.
    if (!follower) follower = bondNode->AddComponent<Engine::BoneFollowerGraphic>();
    follower->SetSkeleton(skeleton);
    follower->SetBone(boneName);
    follower->followBoneRotation = followRotation;
}

}  // namespace Quarn::Extension
