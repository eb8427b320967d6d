#pragma once
// BoneFollower: keeps its object on one bone of a world skeleton (SkeletonAnimation).
// Every LateUpdate, after the skeletons posed themselves in Update, it puts its object at the
// bone's position (the skeleton's transform applied to the bone's skeleton-space position) and,
// with followBoneRotation, turns it by the bone's rotation on top of the skeleton's. Without a
// live skeleton or without such a bone in its pose it leaves the object where it is.
//
//   auto* f = effect->AddComponent<Engine::BoneFollower>();
//   f->SetSkeleton(hero->GetComponent<Engine::SkeletonAnimation>());
//   f->SetBone("arm");
//
// BoneFollowerGraphic is the same for a UI skeleton (SkeletonGraphic).

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <string>
#include <string_view>

namespace Engine {

class Transform;

// Moves follower onto the bone of the skeleton on `skeletonTransform`; false (nothing moved)
// when the pose has no such bone.
bool FollowBone(Transform& follower, const Transform& skeletonTransform, const ISkeletonAnimation& skeleton,
                std::string_view boneName, bool followRotation);
// True when the skeleton (or its data) is missing or its data has the bone; else a console error
// naming the follower kind, and false.
bool CheckBoneName(const ISkeletonAnimation* skeleton, std::string_view name, std::string_view follower);

class BoneFollower final : public Component {
public:
    Ref<SkeletonAnimation> skeletonRenderer;
    std::string boneName;
    bool followBoneRotation = true;

    void SetSkeleton(SkeletonAnimation* skeleton) { skeletonRenderer = skeleton; }
    // Follows the named bone from now on; false (with a console error) when the bound skeleton's
    // data has no such bone (the name is kept: data bound later may have it).
    bool SetBone(std::string_view name);
    // Moves onto the bone now (LateUpdate does it every frame).
    void Follow();

protected:
    void LateUpdate() override { Follow(); }
};
ENGINE_DECLARE_COMPONENT(BoneFollower);

}  // namespace Engine
