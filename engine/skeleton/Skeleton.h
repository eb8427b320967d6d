#pragma once
// Skeleton: the pose of one skeleton, its bones' local values and where each bone lies in the
// skeleton's own space. Made from shared SkeletonData; each skeleton component has its own.
//
//   Skeleton pose(data);                 // in the setup pose, world values computed
//   pose.SetToSetupPose();               // every local value back to the data's
//   state.Apply(pose);                   // the tracks move the bones they animate
//   pose.UpdateWorldTransform();         // parents before children, as the data lists them
//   const Skeleton::Bone* arm = pose.FindBone("arm");   // arm->worldX, worldY, worldRotation
//
// World values compose up the parents: a child's position is its parent's world matrix applied to
// its local (x, y) plus the parent's world position; rotations are degrees, counter-clockwise.

#include "engine/skeleton/SkeletonData.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

class Skeleton {
public:
    struct Bone {
        const BoneData* data = nullptr;
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // local pose
        // Skeleton space, as of the last UpdateWorldTransform.
        float worldX = 0, worldY = 0, worldRotation = 0;
        float a = 1, b = 0, c = 0, d = 1;  // world matrix: (a b; c d)
    };

    Skeleton() = default;
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const std::shared_ptr<const SkeletonData>& data() const { return m_Data; }
    std::vector<Bone>& bones() { return m_Bones; }
    const std::vector<Bone>& bones() const { return m_Bones; }
    // Null (or -1) when the skeleton has no bone of that name.
    const Bone* FindBone(std::string_view name) const;
    int FindBoneIndex(std::string_view name) const;

    void SetToSetupPose();
    void UpdateWorldTransform();

private:
    std::shared_ptr<const SkeletonData> m_Data;
    std::vector<Bone> m_Bones;
};

}  // namespace Engine
