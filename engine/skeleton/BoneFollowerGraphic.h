#pragma once
// BoneFollowerGraphic: BoneFollower (see there) for a UI skeleton: keeps its object on a bone of
// a SkeletonGraphic, every LateUpdate.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/skeleton/SkeletonGraphic.h"

#include <string>
#include <string_view>

namespace Engine {

class BoneFollowerGraphic final : public Component {
public:
    Ref<SkeletonGraphic> skeletonGraphic;
    std::string boneName;
    bool followBoneRotation = true;

    void SetSkeleton(SkeletonGraphic* skeleton) { skeletonGraphic = skeleton; }
    bool SetBone(std::string_view name);
    void Follow();

protected:
    void LateUpdate() override { Follow(); }
};
ENGINE_DECLARE_COMPONENT(BoneFollowerGraphic);

}  // namespace Engine
