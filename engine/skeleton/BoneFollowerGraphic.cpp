/*
 * Binds the shared FollowBone and CheckBoneName to a UI skeleton, so both follower kinds place and
 * report alike.
 */
#include "engine/skeleton/BoneFollowerGraphic.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/BoneFollower.h"

namespace Engine {

ENGINE_COMPONENT(BoneFollowerGraphic, ENGINE_FIELD(skeletonGraphic), ENGINE_FIELD(boneName),
                 ENGINE_FIELD(followBoneRotation));

// The name is stored before the check, so a false result still changes which bone Follow looks
// for.
bool BoneFollowerGraphic::SetBone(std::string_view name) {
    boneName = std::string(name);
    return CheckBoneName(skeletonGraphic.Get(), name, "BoneFollowerGraphic");
}

void BoneFollowerGraphic::Follow() {
    if (auto* skel = skeletonGraphic.Get())
        FollowBone(*transform(), *skel->transform(), *skel, boneName, followBoneRotation);
}

}  // namespace Engine
