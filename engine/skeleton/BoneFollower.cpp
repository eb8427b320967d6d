/*
 * Places an object on a skeleton's bone, for both the world and the UI follower. FollowBone reads
 * the pose as it stands at the call, while CheckBoneName looks in the skeleton data instead.
 */
#include "engine/skeleton/BoneFollower.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine {

ENGINE_COMPONENT(BoneFollower, ENGINE_FIELD(skeletonRenderer), ENGINE_FIELD(boneName),
                 ENGINE_FIELD(followBoneRotation));

bool FollowBone(Transform& follower, const Transform& skeletonTransform, const ISkeletonAnimation& skeleton,
                std::string_view boneName, bool followRotation) {
    const Skeleton::Bone* bone = skeleton.skeleton().FindBone(boneName);
    if (!bone) return false;
    // Bone values are in skeleton space, so the skeleton's transform has to carry them into the
    // world.
    follower.SetPosition(skeletonTransform.TransformPoint(Vector3(bone->worldX, bone->worldY, 0)));
    if (followRotation)
        follower.SetRotation(skeletonTransform.rotation() * Quaternion::Euler(Vector3(0, 0, bone->worldRotation)));
    return true;
}

// Having nothing to check against counts as a pass, so a name may be set before the skeleton or
// its data is there.
bool CheckBoneName(const ISkeletonAnimation* skeleton, std::string_view name, std::string_view follower) {
    if (!skeleton || !skeleton->skeletonData() || skeleton->skeletonData()->FindBone(name)) return true;
    Console::Error("{}: the skeleton {} has no bone \"{}\"", follower, skeleton->skeletonData()->name(), name);
    return false;
}

bool BoneFollower::SetBone(std::string_view name) {
    boneName = std::string(name);
    return CheckBoneName(skeletonRenderer.Get(), name, "BoneFollower");
}

void BoneFollower::Follow() {
    if (auto* skel = skeletonRenderer.Get())
        FollowBone(*transform(), *skel->transform(), *skel, boneName, followBoneRotation);
}

}  // namespace Engine
