#pragma once
// SpineHelper: attaches objects to skeleton bones, for scripts.
//
//   AddBoneFollower(go, renderGo, bone)   a world bone follower on go, bound to renderGo's world
//                          skeleton and to the bone; returned (nil without both objects)
//   RemoveBoneFollower(go) destroys go's world bone follower (at the end of the frame), with a line
//   BindEffectToBone(skeletonNode, effectNode, bondNode, bone, followRotation, position)
//                          logs "传入的坐标是" with the position; without a UI skeleton on
//                          skeletonNode an error naming it and nothing more. Otherwise effectNode
//                          goes under bondNode at local (x, y, 0), and bondNode's UI bone follower
//                          (added when it has none) follows the bone of that skeleton, turning
//                          with it when followRotation is set.
// Followers move in LateUpdate, after the skeletons posed themselves (BoneFollower.h).

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/skeleton/BoneFollower.h"

#include <string>

namespace Quarn::Extension {

class SpineHelper {
public:
    Engine::BoneFollower* AddBoneFollower(Engine::GameObject* go, Engine::GameObject* renderGo,
                                          const std::string& boneName);
    void RemoveBoneFollower(Engine::GameObject* go);
    void BindEffectToBone(Engine::GameObject* skeletonNode, Engine::GameObject* effectNode,
                          Engine::GameObject* bondNode, const std::string& boneName, bool followRotation,
                          Engine::Vector2 position);
};

}  // namespace Quarn::Extension
